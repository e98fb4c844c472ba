/*
 * Checks how numbers, texts and whole trees are written as XML and read back. XmlDocument holds a
 * tree, and XmlNode reads, changes and prints its elements. XmlSpool prints a long list in pieces
 * that together must equal the print of the tree, while XmlStream writes elements straight into a
 * text and cannot look back at them. Many tests reach the same content in two ways and compare the
 * results, as with StoredFields, whose answers must be those of the element itself.
 */
#include "Platform/Numbers.h"
#include "Platform/XmlDocument.h"
#include "Platform/XmlSpool.h"
#include "Platform/XmlStream.h"
#include "Toolbox/StoredFields.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <thread>

namespace {

using ::testing::ElementsAre;

TEST(Xml, NumbersAreWrittenShortAndPlainAndReadInEitherForm) {
    // The written form has no exponent, whatever the size, and only as many digits as it takes to
    // read the same double again: 0.1 stays 0.1, and the smallest double has 323 zeros behind the
    // point before its 5.
    const std::tuple<double, std::string, std::string> cases[] = {
        // number, as written, in exponent form
        {0, "0", "0e0"},
        {-0.0, "0", "-0e0"},
        {-75, "-75", "-7.5e1"},
        {1e6, "1000000", "1e6"},
        {0.1, "0.1", "1e-1"},
        {1e-5, "0.00001", "1e-05"},
        {5e-7, "0.0000005", "5e-07"},
        {-1.25e-9, "-0.00000000125", "-1.25E-9"},
        {1e20, "100000000000000000000", "1e+20"},
        {1e21, "1000000000000000000000", "1e21"},
        {1500000000000000.5, "1500000000000000.5", "1.5000000000000005e15"},
        {-std::numbers::pi / 2, "-1.5707963267948966", "-1.5707963267948966e0"},
        {1.5e300, "15" + std::string(299, '0'), "1.5e300"},
        {std::numeric_limits<double>::denorm_min(), "0." + std::string(323, '0') + "5", "5e-324"},
    };
    for (const auto& [number, plain, exponent] : cases) {
        EXPECT_EQ(Numbers::Format(number).toStdString(), plain);
        // Compared exactly, so a digit lost in writing would show. Zero and minus zero are equal
        // here, which is why the sign dropped from -0.0 passes.
        EXPECT_EQ(Numbers::Parse(std::string_view(plain)), number) << plain;
        EXPECT_EQ(Numbers::Parse(std::string_view(exponent)), number) << exponent;
    }
    // What is not a finite number has no plain form and is written as 0.
    EXPECT_EQ(Numbers::Format(NAN), "0");
    EXPECT_EQ(Numbers::Format(-INFINITY), "0");
}

TEST(Xml, PlainWholeNumbersReadTheSameAsAnyOther) {
    // Leading zeros, a plus sign, space around the number and a point at its end are accepted. A
    // sign that stands alone, twice or behind the digits gives no value, and neither does an empty
    // text.
    const std::pair<std::string_view, std::optional<double>> cases[] = {
        {"0", 0},
        {"-0", -0.0},
        {"007", 7},
        {"-42", -42},
        {"999999999", 999999999},
        {"-9876543210", -9876543210},
        {"+5", 5},
        {" 5\n", 5},
        {"5.", 5},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"1-", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, number] : cases) {
        const std::optional<double> read = Numbers::Parse(text);
        EXPECT_EQ(read, number) << text;
        if (read && number) {
            // Equality does not tell 0 from -0, so the sign is compared by itself.
            EXPECT_EQ(std::signbit(*read), std::signbit(*number)) << text;
        }
    }
}

TEST(Xml, ASharedTextIsTheTextAndSharesOnlyWithAnEqualOne) {
    // The second and third differ only where a quick look at them would not tell them apart.
    const std::string_view texts[] = {"a1b2c",
                                      "a1b2c",
                                      "a9b8c",
                                      "a1b2c",
                                      "",
                                      "\u00e9t\u00e9",
                                      "a long text of more than forty bytes, which is not kept"};
    QString xml = "<r>";
    for (const std::string_view text : texts)
        xml += QString("<v>%1</v>").arg(QString::fromUtf8(text.data(), std::ssize(text)));
    const auto document = XmlDocument::Parse((xml + "</r>").toUtf8());
    const std::vector<XmlNode> values = document->Root().Children();
    ASSERT_EQ(values.size(), std::size(texts));
    std::vector<QString> read(values.size());
    std::ranges::transform(values, read.begin(), [](XmlNode value) { return value.SharedText(); });
    // The text must be right in every case, whether or not its memory is shared with another.
    for (std::size_t index = 0; index < read.size(); ++index)
        EXPECT_EQ(read[index], values[index].Text()) << index;
    // isSharedWith compares the memory and not the content, so two equal but separate texts would
    // fail here.
    EXPECT_TRUE(read[1].isSharedWith(read[0]));
    EXPECT_EQ(document->Root().SharedText("absent"), std::nullopt);
}

TEST(Xml, ASpooledListPrintsAsIfItWereInTheTree) {
    // Text to escape, an empty value, an empty element, and elements that close when a sibling comes.
    const auto write = [](std::size_t index, XmlNode parent) {
        XmlNode item = parent.AddChild("item");
        // Beside the characters to escape, this holds control characters that XML does not allow,
        // so both ways of printing must treat them alike.
        item.Add("text", "<Spooled/> & \x01\x1f\t\r\n\"'>");
        item.Add("none", "");
        XmlNode inner = item.AddChild("inner");
        // The number differs for each index, so elements that come back in the wrong order change
        // the print.
        inner.AddChild("deep").Add("x", 1.5 + static_cast<double>(index));
        inner.AddChild("empty");
        item.Add("after", QString("\u00e9\u4e2d"));
        return true;
    };
    // A long list is printed on all cores, in parts that must come back in order.
    const std::thread::id caller = std::this_thread::get_id();
    for (const auto layout : {XmlNode::Layout::Indented, XmlNode::Layout::Compact}) {
        // With 0 both lists are empty, with 1 the first is empty and the second has the one
        // element, with 3 they have one and two, and 250 is long enough for several threads.
        for (const std::size_t count : {0, 1, 3, 250}) {
            // The frame, the items and the earlier pieces all contain the word Spooled, as a text
            // or as an element. A spool that looked for the place of its list by such a word would
            // find the wrong one.
            const auto frame = XmlDocument::Parse("<r><a>&lt;Spooled/></a><b><list/></b><Spooled/></r>");
            // Copied while the list is still empty. It later gets the same elements directly, and
            // its print is what the pieces are measured against.
            const XmlDocument whole = XmlDocument::CopyOf(frame->Root());
            // The pieces handed in here do not fit this list, and nothing of them may show in the
            // result.
            XmlSpool spool(layout, {"head", "<item><text>&lt;Spooled/&gt;</text></item>", "<other/>"});
            // In two lists, the second going on where the first ended. In the first, every third element is
            // written only once it is prepared, which happens for all of them at once, in order on this
            // thread.
            const std::size_t half = count / 2;
            std::vector<std::size_t> prepared;
            int preparations = 0;
            spool.Append(
                frame->Root().Child("b").Child("list"), half,
                [&](std::size_t index, XmlNode parent) {
                    // Elements 1, 4, 7 and so on are refused until they have been prepared,
                    // exactly once each. The answer false is given before anything is written to
                    // the parent.
                    return (index % 3 != 1 || std::ranges::count(prepared, index) == 1) &&
                           write(index, parent);
                },
                [&](std::span<const std::size_t> indices) {
                    EXPECT_EQ(std::this_thread::get_id(), caller);
                    ++preparations;
                    // Copied, because the span only refers to indices that belong to the caller.
                    prepared.assign(indices.begin(), indices.end());
                });
            std::vector<std::size_t> expected;
            // For a count of 250 the first list has 125 elements, and 42 of them, from 1 to 124,
            // need preparing. For a count of 3 it has only element 0, so no preparation may happen
            // at all.
            for (std::size_t index = 1; index < half; index += 3)
                expected.push_back(index);
            EXPECT_EQ(prepared, expected) << count;
            EXPECT_EQ(preparations, expected.empty() ? 0 : 1) << count;
            spool.Append(frame->Root().Child("b").Child("list"), count - half,
                         [&](std::size_t index, XmlNode parent) { return write(half + index, parent); });
            for (std::size_t index = 0; index < count; ++index)
                write(index, whole.Root().Child("b").Child("list"));
            const QByteArrayList pieces = spool.Pieces(frame->Root());
            EXPECT_EQ(pieces.join(), whole.Root().Print(layout)) << count;

            // Printed again after a change to one, every other piece shares the memory of the earlier one.
            XmlSpool again(layout, pieces);
            // Element 1 is written with the number of another, so that its content changes while
            // all the rest stays the same.
            again.Append(
                frame->Root().Child("b").Child("list"), count,
                [&](std::size_t index, XmlNode parent) { return write(index == 1 ? count : index, parent); });
            const QByteArrayList repeated = again.Pieces(frame->Root());
            ASSERT_EQ(repeated.size(), pieces.size());
            // The first and last piece are left out, as they hold what stands around the list.
            // Element 0 is in piece 1, so the changed element 1 is in piece 2.
            for (qsizetype piece = 1; piece + 1 < pieces.size(); ++piece)
                EXPECT_EQ(repeated[piece].isSharedWith(pieces[piece]), piece != 2) << count << " " << piece;
        }
    }
    // An element that is still not ready once prepared is a fault.
    XmlSpool stubborn(XmlNode::Layout::Compact);
    const XmlDocument list("list");
    EXPECT_THROW(stubborn.Append(list.Root(), 1, [](std::size_t, XmlNode) { return false; }),
                 std::logic_error);
    // A fault of a writer in a long list, printed on the pooled threads, is thrown here.
    XmlSpool faulty(XmlNode::Layout::Compact);
    // The fault comes late in the list, after many elements were written properly, and must reach
    // the caller all the same.
    EXPECT_THROW(faulty.Append(list.Root(), 250,
                               [&](std::size_t index, XmlNode parent) {
                                   if (index == 200)
                                       throw std::runtime_error("a fault");
                                   return write(index, parent);
                               }),
                 std::runtime_error);
}

TEST(Xml, AStreamedElementRefusesToBeReadOrSetRatherThanSeemEmpty) {
    std::string text;
    XmlStream stream(text, false, 0);
    XmlNode top(stream);
    XmlNode item = top.AddChild("item");
    item.Add("a", 1);
    // Each of these needs a tree to look into or to change, and a stream has only the text it
    // wrote. An empty answer would pass for a missing field.
    const std::function<void(XmlNode)> uses[] = {
        [](XmlNode node) { node.Name(); },
        [](XmlNode node) { node.Has("a"); },
        [](XmlNode node) { node.Child("a"); },
        [](XmlNode node) { node.Children(); },
        [](XmlNode node) { node.Children("a"); },
        [](XmlNode node) { node.EachChild([](XmlNode) {}); },
        [](XmlNode node) { node.EachExtent([](const XmlNode::Extent&) { return true; }); },
        [](XmlNode node) { node.Text(); },
        [](XmlNode node) { node.Text("a"); },
        [](XmlNode node) { node.View(); },
        [](XmlNode node) { node.Number(); },
        [](XmlNode node) { node.Integer("a", 0, 9); },
        [](XmlNode node) { node.Bool("a"); },
        [](XmlNode node) { node.Print(); },
        [](XmlNode node) { StoredFields{node}; },
        [](XmlNode node) { node.Set("a", 2); },
    };
    for (std::size_t use = 0; use < std::size(uses); ++use) {
        // Tried on the top as well as on an element that is still open.
        EXPECT_THROW(uses[use](top), std::logic_error) << use;
        EXPECT_THROW(uses[use](item), std::logic_error) << use;
    }
    // The refused calls must leave no trace: the element is still open and takes another field as
    // if nothing had happened.
    item.Add("b", 3);
    // The element is closed only here, so the text is not complete before this call.
    stream.Finish();
    EXPECT_EQ(text, "<item><a>1</a><b>3</b></item>");
}

TEST(Xml, ReadersGiveNoValueForWhatIsAbsentOrUnusable) {
    // NaN is no usable number, 1e999 is larger than a double can hold, and 3x has something left
    // over behind its digits.
    const auto document = XmlDocument::Parse("<r><empty/><nan>NaN</nan><inf>1e999</inf><huge>1e300</huge>"
                                             "<junk>3x</junk><n> 7.9 </n><yes>true</yes></r>");
    const XmlNode root = document->Root();
    EXPECT_EQ(root.Text("absent"), std::nullopt);
    // An element that is there but empty gives an empty text, unlike one that is absent. As a
    // number, both give no value.
    EXPECT_EQ(root.Text("empty"), "");
    for (const char* name : {"absent", "empty", "nan", "inf", "junk"})
        EXPECT_EQ(root.Number(name), std::nullopt) << name;
    // Out of range gives no value rather than the nearest bound.
    EXPECT_EQ(root.Integer("huge", 0, 7), std::nullopt);
    EXPECT_EQ(root.Coordinate("huge"), std::nullopt);
    // The same number that is refused as a coordinate serves as an angle, since it can be brought
    // into one turn.
    EXPECT_LT(std::abs(*root.Angle("huge")), 2 * std::numbers::pi);
    // The fraction is cut off before the range is checked: 7.9 becomes 7, which fits 0 to 7 but
    // not 0 to 6.
    EXPECT_EQ(root.Integer("n", 0, 7), 7);
    EXPECT_EQ(root.Integer("n", 0, 6), std::nullopt);
    EXPECT_EQ(root.Bool("yes"), true);
    EXPECT_EQ(root.Bool("empty"), false);
    // Tags that do not match give no document at all, not the part read so far.
    EXPECT_FALSE(XmlDocument::Parse("<r><open></r>"));
}

TEST(Xml, FieldsTakenOnceAnswerAsTheElementDoesAlsoForARepeatedName) {
    // Some names are asked again, out of the order they have in the text, so no answer may depend
    // on what was asked before. r is the element itself and not one of its fields, and y is in
    // only one of the texts.
    const char* const asked[] = {"empty", "x", "huge", "n", "yes", "absent", "nan", "x", "r", "y", "x"};
    // x comes twice, and a text and a comment stand between the fields, neither of which may be
    // taken for a field.
    const std::string repeated = "<r>text<x>1</x><empty/><x>2</x><nan>NaN</nan><huge>1e300</huge>"
                                 "<n> 7.9 </n><!-- n --><yes> true </yes>";
    const std::string unique =
        "<r><y>3</y><x>1</x><empty/><nan>NaN</nan><huge>1e300</huge><n>7.9</n><yes>true</yes>";
    // More fields than the table of names takes.
    std::string padding;
    for (int i = 0; i < 70; ++i)
        padding += "<p" + std::to_string(i) + "/>";
    // The texts are still open at their end, which leaves room for the padding before the closing
    // tag is added.
    for (const std::string& text : {repeated + "</r>", unique + "</r>", repeated + padding + "</r>"}) {
        const auto document = XmlDocument::Parse(QByteArray::fromStdString(text));
        const XmlNode root = document->Root();
        const StoredFields fields(root);
        for (const char* name : asked) {
            EXPECT_EQ(fields.Child(name), root.Child(name)) << name << " in " << text;
            EXPECT_EQ(fields.Text(name), root.Text(name)) << name;
            EXPECT_EQ(fields.Bool(name), root.Bool(name)) << name;
            EXPECT_EQ(fields.Number(name), root.Number(name)) << name;
            EXPECT_EQ(fields.Integer(name, 0, 7), root.Integer(name, 0, 7)) << name;
            EXPECT_EQ(fields.Coordinate(name), root.Coordinate(name)) << name;
            EXPECT_EQ(fields.Angle(name), root.Angle(name)) << name;
        }
        // Where a name is repeated the first element counts, so this is 1 and not 2.
        EXPECT_EQ(fields.Number("x"), 1);
    }
}

TEST(Xml, TextSurvivesExceptForWhatXmlForbids) {
    const XmlDocument document("r");
    // The last three characters before the exclamation mark are not allowed in XML and are left
    // out; the mark shows that the text is not cut at the zero. A parser turns a bare carriage
    // return into a line feed, so this one comes back only if it is written as a character
    // reference.
    document.Root().Add("text", QString("<a> & \"é\"\rЖ") + QChar(0) + QChar(0x1B) + QChar(0xFFFF) + "!");
    document.Root().Add("blank", QString(" "));
    const auto back = XmlDocument::Parse(document.Root().Print());
    EXPECT_EQ(back->Root().Text("text"), "<a> & \"é\"\rЖ!");
    // A value made only of space must not be taken for indentation between elements.
    EXPECT_EQ(back->Root().Text("blank"), " ");
}

TEST(Xml, DeepNestingNeitherOverflowsTheStackNorBloatsTheOutput) {
    const QByteArray nested = QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000);
    // Parsing, copying and printing each go through 100000 levels here, where one nested call per
    // level could use up the stack. One more space of indentation per level would add about
    // 5,000,000,000 bytes in front of the opening tags alone, so the size shows that the
    // indentation does not grow that way.
    EXPECT_LE(XmlDocument::CopyOf(XmlDocument::Parse(nested)->Root()).Root().Print().size(), nested.size());
}

TEST(Xml, AParsedTreeChangesAndPrintsAsAWrittenOne) {
    const auto parsed = XmlDocument::Parse("<r><a>x</a><b>y</b><c>z</c><d> </d></r>");
    parsed->Root().Set("a", "new");
    // An empty text leaves the element in place, so it must print like one that was added without
    // a value.
    parsed->Root().Set("b", "");
    // The element already has a text and now gets a child behind it, which in the written tree is
    // done by SetValue and then AddChild.
    parsed->Root().Child("c").AddChild("inner");

    const XmlDocument written("r");
    written.Root().Add("a", "new");
    written.Root().AddChild("b");
    XmlNode c = written.Root().AddChild("c");
    c.SetValue("z");
    c.AddChild("inner");
    written.Root().Add("d", QString(" "));
    // Both layouts are compared, since a tree that was parsed could differ from a written one in
    // indentation alone.
    for (const auto layout : {XmlNode::Layout::Indented, XmlNode::Layout::Compact})
        EXPECT_EQ(parsed->Root().Print(layout), written.Root().Print(layout));
    EXPECT_EQ(parsed->Root().Text("b"), "");
    EXPECT_EQ(parsed->Root().Text("c"), "z");
}

TEST(Xml, AWalkSeesEachElementsFirstTextAndItsElementsInDocumentOrder) {
    const auto document = XmlDocument::Parse("<r>t<a/>later<b><![CDATA[cd]]></b><c><d/><e/>text</c></r>");
    using Seen = std::tuple<std::string, qsizetype, qsizetype>;
    std::vector<Seen> seen;
    EXPECT_TRUE(document->Root().EachExtent([&](const XmlNode::Extent& extent) {
        seen.emplace_back(extent.element.Name(), extent.textSize, extent.children);
        return true;
    }));
    // The root's size is 1, for the t; the text after its first child is not added. For c the text
    // counts although it stands behind the children, and a CDATA section counts as text. Only
    // direct children are counted, so the root has 3.
    EXPECT_THAT(seen, ElementsAre(Seen{"r", 1, 3}, Seen{"a", 0, 0}, Seen{"b", 2, 0}, Seen{"c", 4, 2},
                                  Seen{"d", 0, 0}, Seen{"e", 0, 0}));

    const auto nested =
        XmlDocument::Parse(QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000));
    int visited = 0;
    // The answer false ends the walk at once and becomes its result. The count shows that no
    // element is visited after that, and that depth alone does not stop the walk earlier.
    EXPECT_FALSE(nested->Root().EachExtent([&](const XmlNode::Extent&) { return ++visited < 70000; }));
    EXPECT_EQ(visited, 70000);
}

} // namespace
