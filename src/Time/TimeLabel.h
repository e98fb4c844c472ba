#pragma once

#include "Time/Slice.h"

/// A section label between the steps of the timeline.
class TimeLabel : public Slice {
public:
    explicit TimeLabel(Document& theDoc);

    const QString& Text() const;
    /// Changes the entry's width; the strip has to be laid out again.
    void SetText(const QString& text);
    /// Asks the user for the text.
    void MenuEditLabel();

protected:
    void Action() override { ContextMenu(); }
    void AdditionalWrapAsXML(XmlNode element) const override;
    void AdditionalUnwrapXML(XmlNode element) override;

private:
    void ContextMenu();
    void TextEditCallback(const QString& text);
    void MenuDeleteLabel();

    Label& timeLabel;
};
