#pragma once

#include "Core/ScreenInteraction.h"
#include "Dialog/DialogBox.h"
#include "Dialog/QuickScroller.h"
#include "support/Editor.h"

/// A test that opens boxes of its own over the editor and notes which callbacks run.
class Dialogs : public Editor {
protected:
    static constexpr QPointF besideTheBox{5, 300};

    /// Opens a centred box, 250 wide, with the rows that `fill` adds.
    void Open(const std::function<void(DialogBox&)>& fill, Modality modality = Modality::Modeless) {
        Do([&] {
            auto& box = DialogBox::Open(Doc(), "Menu", 250, modality);
            fill(box);
            box.Build();
        });
    }

    void AddNumberedRows(DialogBox& box, int count) {
        for (int i = 0; i < count; ++i)
            box.AddRow(QString("Row %1").arg(i), Note(QString::number(i)));
    }

    Callback<> Note(const QString& text) {
        return Doc().Bind([this, text] { calls << text; });
    }
    /// Notes the callback's argument.
    template <class Value>
    Callback<void(Value)> NoteValue() {
        return Doc().Bind([this](Value value) { calls << QVariant(value).toString(); });
    }

    NormalMenuItem& Row(int index) const { return *Dialog().Items<NormalMenuItem>().at(index); }
    double Scrolled() const { return Dialog().Scroller().VerticalScrollPosition(); }

    QStringList calls;
};
