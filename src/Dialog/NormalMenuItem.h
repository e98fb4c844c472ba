#pragma once

#include "Dialog/MenuItem.h"
#include "Platform/Display/TextStyle.h"

#include <optional>

/// The look of the mark at a row's right end.
enum class MarkStyle {
    /// A checkbox, or a radio button in a radio group.
    Check,
    Lock,
    /// Shows `cycleValue`.
    Signal,
    /// Always shown; the row does not highlight.
    Delete,
    Blank,
};

/// The standard row: a title with an optional icon, subtitle, value text and mark. Check, toggle,
/// radio and signal rows call back once per tap, after their state changed, with the box left open.
class NormalMenuItem : public MenuItem {
public:
    static constexpr int maxCycleValue = 5;

    explicit NormalMenuItem(DialogBox& theBox);

    bool hasCheckbox = false;
    MarkStyle visualStyle = MarkStyle::Check;
    /// The row is tinted while `checkState` is on.
    bool isToggle = false;
    bool checkState = false;
    /// Rows of one group other than 0 exclude each other.
    int radioGroup = 0;
    /// With `hasCheckbox`: a tap changes the mark, then leaves like a plain row.
    bool checkExit = false;
    /// A tap only calls back; the box stays.
    bool signalOnly = false;
    /// A tap counts it down, from 0 back to `maxCycleValue`.
    int cycleValue = 0;

    /// A small grey second line.
    QString subTitle;
    bool textCenter = false;
    /// A larger title, for numbers.
    bool markFont = false;
    /// Wrapped body text instead of a title.
    bool textBlock = false;
    /// The mark of a row that leads to another page.
    bool showSlideIcon = false;

    /// A value text at the right.
    void SetRightLabel(const QString& text) { rightText = text; }
    QString RightLabel() const { return rightText.value_or(QString()); }

    /// Changes the state of a row on screen without calling back.
    void SetChecked(bool checked);

    void InitSizes() override;

protected:
    void DrawContent() override;
    void DrawBackground() override;
    bool CheckboxMouseUpHandling() override;
    void ResetRadioGroup() override;
    void Action() override;

private:
    /// A horizontal stretch of the row.
    struct Column {
        double x = 0;
        double width = 0;
    };
    struct Mark {
        Artwork artwork;
        double side = 0;
        double inset = 0;
        double alpha = 1;
    };

    QSizeF IconSize() const;
    double TextIndent() const;
    double TextEnd() const;
    Column TitleColumn() const;
    Column RightColumn() const;
    TextStyle TitleStyle() const;
    TextStyle RightStyle() const;
    bool TitleWraps() const;
    double CenteredY(double height) const { return (itemHeight - height) / 2; }
    Mark CurrentMark() const;

    void DrawIcon();
    void DrawTitle();
    void DrawSubTitle();
    void DrawRightLabel();
    void DrawSlideIcon();
    void DrawCheckbox();
    void ChangeState();

    std::optional<QString> rightText;
};
