/*
 * Prints text and icons into a column of known width and checks which line each run of text lands
 * on. The widths are measured from the very words that should fit, plus 1 to spare, so a case
 * states exactly where the line must break. Runs turns the printer's child labels into pairs of
 * text and line number for the comparison.
 */
#include "SidePanels/TextPrinter.h"

#include "Platform/Display/Label.h"
#include "support/Editor.h"

using testing::ElementsAre;
using testing::Pair;

namespace {

class Printing : public Program {
protected:
    void SetUp() override { StartWithoutWaiting(); }

    static double WidthOf(const QString& text) { return TextStyle{.size = 12}.WidthOf(text); }

    /// Each run of text with the number of its line.
    static std::vector<std::pair<QString, int>> Runs(const TextPrinter& printer) {
        std::vector<std::pair<QString, int>> runs;
        for (const Label* label : printer.Children<Label>())
            runs.emplace_back(label->Text(), qRound(label->Y() / (label->TextSize().height() + 4)));
        return runs;
    }
};

TEST_F(Printing, WrapsBetweenWordsAndAfterCommas) {
    Do([] {
        auto& printer = Create<TextPrinter>(WidthOf(" cup, plate,") + 1, 1);
        printer.PrintText("cup,plate, fork unbreakablesilverware knife");
        printer.CarriageReturn();
        printer.CarriageReturn();
        printer.PrintText("end");
        EXPECT_THAT(Runs(printer),
                    ElementsAre(Pair("cup, plate,", 0), Pair("fork", 1), Pair("unbreakablesilverware", 2),
                                Pair("knife", 3), Pair("end", 5)));
    });
}

TEST_F(Printing, KeepsANumberWithItsUnit) {
    Do([] {
        // "50" fits behind "Shot on", its unit does not: both go down, while a longer word may part.
        const std::vector<std::pair<QString, std::vector<std::pair<QString, int>>>> cases = {
            {"Shot on 50 mm", {{"Shot on", 0}, {"50 mm", 1}}},
            {"Shot on 24 fps.", {{"Shot on", 0}, {"24 fps.", 1}}},
            {"Shot on 50 takes", {{"Shot on 50", 0}, {"takes", 1}}},
        };
        for (const auto& [text, runs] : cases) {
            auto& printer = Create<TextPrinter>(WidthOf("Shot on 50") + 1, 1);
            printer.PrintText(text);
            EXPECT_EQ(Runs(printer), runs) << text.toStdString();
        }
    });
}

TEST_F(Printing, ADeferredIconGoesToTheNextLineWithItsWord) {
    Do([] {
        // The word would fit behind the icon, but the icon wants as much room again as it takes.
        auto& printer = Create<TextPrinter>(WidthOf("first line") + 40 + WidthOf(" go") + 1, 1);
        auto& icon = Create<Group>();
        icon.SetSize(80, 24);
        printer.PrintText("first line");
        // At height 12 the 80 by 24 icon is 40 wide. With 3 of air on both sides it covers 3 to
        // 43, and the word starts at 46.
        printer.PrintIcon(icon, {.height = 12, .air = 3}, TextPrinter::IconTiming::WithNextWord);
        printer.PrintText("go");

        EXPECT_THAT(Runs(printer), ElementsAre(Pair("first line", 0), Pair("go", 1)));
        EXPECT_EQ(icon.X(), 3);
        EXPECT_EQ(printer.Children<Label>().back()->Position(), QPointF(46, icon.Y()));
    });
}

} // namespace
