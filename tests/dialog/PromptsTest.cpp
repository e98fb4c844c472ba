/*
 * Drives message boxes, text prompts and HTML pages through simulated taps and keys, then compares
 * what they reported. The callbacks made by Note and NoteValue append to the fixture's list calls,
 * so the order of its entries is the order of the answers. Work on the document goes through Do or
 * Open, and input helpers such as Tap, Choose and PressKey follow once that work has returned.
 * Most tests open several boxes in turn, so each step depends on how the box before it was closed.
 */
#include "Core/Pages.h"
#include "Dialog/AlertFlash.h"
#include "Dialog/DialogAlert.h"
#include "Dialog/DialogHTML.h"
#include "Dialog/DialogTextEdit.h"
#include "Platform/TextField.h"
#include "dialog/Dialogs.h"

#include <QApplication>
#include <QClipboard>

using testing::ElementsAre, testing::IsEmpty;

TEST_F(Dialogs, AnAlertReportsItsButtonAndCountsOtherClosesAsItsCancelButton) {
    Ref<DialogAlert> alert;
    const auto ask = [&] {
        Do([&] {
            alert = DialogAlert::Ask(Doc(), "Sure?", "Really?", {"Yes", "No", "Cancel"}, NoteValue<int>());
        });
    };
    ask();
    // No cancel button is set yet, so this tap closes the alert without an answer. The Ref turns
    // false once its alert is gone.
    Tap(besideTheBox);
    EXPECT_FALSE(alert);
    EXPECT_THAT(calls, IsEmpty());

    // Three ways to close, but two answers: "No" gives 1, the tap beside the box gives the cancel
    // button 2, and Hide, called by the owner, reports nothing.
    const std::function<void()> closes[] = {
        [&] { Choose("No"); },
        [&] { Tap(besideTheBox); },
        [&] { Do([&] { alert->Hide(); }); },
    };
    for (const auto& close : closes) {
        ask();
        // The setting belongs to one alert, so it is repeated after every ask.
        alert->SetCancelButton(2);
        close();
    }
    EXPECT_THAT(calls, ElementsAre("1", "2"));

    // Covered by another box, it waits: its owner may still close it, else it comes back.
    calls.clear();
    // In the first round the covered alert is hidden, so closing the cover leaves no dialog. In
    // the second the alert returns with its title. Being covered must not count as a cancel, or a
    // "2" would stand before the final "0".
    for (const bool hidden : {true, false}) {
        ask();
        alert->SetCancelButton(2);
        Open([](DialogBox&) {});
        if (hidden)
            Do([&] { alert->Hide(); });
        Tap(besideTheBox);
        EXPECT_EQ(DialogTitle(), hidden ? "" : "Sure?");
    }
    Choose("Yes");
    EXPECT_THAT(calls, ElementsAre("0"));
}

TEST_F(Dialogs, AModalAlertOpenedByACloseCallbackStaysModal) {
    // The callback runs while the first box is closing, so the modality of the new alert must not
    // be undone by the rest of that close. The second tap would dismiss a modeless box, and "Next"
    // has to survive it.
    Open([&](DialogBox& box) {
        box.closeCallback = Doc().Bind(
            [&] { DialogAlert::Ask(Doc(), "Next", "", {"OK"}, {}, AlertSize::Normal, Modality::Modal); });
    });
    Tap(besideTheBox);
    Tap(besideTheBox);
    EXPECT_EQ(DialogTitle(), "Next");
}

TEST_F(Dialogs, ATextPromptClosedWithoutItsButtonsKeepsOnlyAChangedText) {
    const auto prompt = [&](int lines) {
        Do([&] {
            DialogTextEdit::Create(Doc(), "Name", "Old", lines, NoteValue<const QString&>()).cancelCallback =
                Note("cancelled");
        });
    };
    // White space at both ends is trimmed and the inner line break is reported as a carriage
    // return: " \none\ntwo \n" becomes "one\rtwo".
    prompt(3);
    Retype(" \none\ntwo \n");
    Choose("OK");

    prompt(1);
    // Typing goes on after the existing "Old", and in a single-line prompt Enter acts as OK, which
    // gives "Older".
    Type("er\n");

    prompt(1);
    Choose("Cancel");

    // Closed beside the box or by the back key, a changed text answers as OK, an unchanged one as Cancel.
    prompt(1);
    Tap(besideTheBox);
    prompt(3);
    // The three-line prompt holds "Old Town " when it is closed. The trailing space is trimmed
    // from this answer too.
    Type(" Town ");
    Tap(besideTheBox);
    prompt(1);
    PressKey(Qt::Key_Escape);
    prompt(1);
    Retype("New");
    PressKey(Qt::Key_Back);
    EXPECT_THAT(calls,
                ElementsAre("one\rtwo", "Older", "cancelled", "cancelled", "Old Town", "cancelled", "New"));
    EXPECT_FALSE(Doc().currentDialog);
}

TEST_F(Dialogs, EnterStepsThroughAFormAndThenPressesItsFirstButton) {
    Open([this](DialogBox& box) {
        const Ref<MenuTextBox> width = box.AddTextBox({});
        const Ref<MenuTextBox> height = box.AddTextBox({});
        // The Refs are copied into the callback because width and height are locals of the outer
        // lambda, which has returned long before a button is pressed.
        box.AddButtons({"OK", "Cancel"}, box.Bind([=, this](int button) {
            calls << width->Text() << height->Text() << QString::number(button);
        }));
    });
    const auto fields = Dialog().Items<MenuTextBox>();
    // The last activation wins, so typing starts in the first field. The first Enter moves on to
    // the second field, the next one presses button 0.
    fields.back()->ActivateTextBox();
    fields.front()->ActivateTextBox();

    Type("36\n24\n");
    EXPECT_THAT(calls, ElementsAre("36", "24", "0"));
    EXPECT_FALSE(Doc().currentDialog);
}

TEST_F(Dialogs, APageOpensWebLinksButNoLocalFiles) {
    Do([this] {
        auto& page = DialogHTML::Create(Doc(), "News");
        page.Show();
        // A local file, a relative path and a web address are emitted as clicks. Just the last may
        // reach the host, since the others could start something on the user's machine.
        for (const char* link : {"file:///bin/sh", "run.desktop", "https://example.org/"})
            page.WebView().linkClicked.Emit(QUrl(link));
    });
    EXPECT_THAT(TheHost().openedUrls, ElementsAre(QUrl("https://example.org/")));
}

TEST_F(Dialogs, AnHtmlDialogIsModalAndTakesItsViewAlong) {
    std::shared_ptr<DialogHTML> page;
    const auto show = [&] {
        Do([&] {
            // The shared pointer keeps the page reachable after its box has closed, so that its
            // view can still be questioned below.
            page = Share(DialogHTML::Create(Doc(), "Log", {.submitToSupportCallback = Note("submitted")}));
            // With true the string is taken as plain text: "<a>" stays visible instead of becoming
            // a tag, and "\r\n" counts as one break.
            page->LoadString("<a>\r\nb", true);
            page->Show();
        });
    };
    show();
    EXPECT_EQ(page->WebView().PlainText(), "<a>\nb");
    EXPECT_TRUE(Dialog().FrameBounds().contains(page->WebView().Viewport()));
    // Neither the tap nor the back key may close this box, which has two buttons. If one did, the
    // button chosen next would no longer be there.
    Tap(besideTheBox);
    PressKey(Qt::Key_Back);
    Choose("Submit To Support");
    EXPECT_THAT(calls, ElementsAre("submitted"));
    EXPECT_FALSE(page->WebView().IsShown());
    EXPECT_FALSE(Doc().screen->IsModal());

    show();
    // A box opened on top must hide the web view as well, not just the dialog's own drawing.
    Open([](DialogBox&) {});
    EXPECT_FALSE(page->WebView().IsShown());
}

TEST(DialogHTML, PlainTextKeepsItsBreaksAndIndentation) {
    // "\r\n", "\r" and "\n" each give one break. Of three spaces the first two become
    // non-breaking, as HTML would fold them into one, and the existing entity "&amp;" is not
    // escaped a second time.
    EXPECT_EQ(DialogHTML::EscapePlain("<a>\r\n   b\r&amp;\n"),
              "&lt;a&gt;<br />&nbsp;&nbsp; b<br />&amp;<br />");
}

TEST_F(Dialogs, EscapeTakesABoxWhoseOnlyWayOutIsOneButtonAsThatButton) {
    // Each entry holds a label for failure messages, a way to open the box and the answers
    // expected after Escape. The second page expects none, so Escape must not be taken as its
    // submit button.
    const struct {
        const char* what;
        std::function<void()> open;
        QStringList told;
    } boxes[] = {
        {"page", [&] { DialogHTML::Create(Doc(), "About").Show(); }, {}},
        {"page with a second button",
         [&] { DialogHTML::Create(Doc(), "Log", {.submitToSupportCallback = Note("submitted")}).Show(); },
         {}},
        {"modal notice",
         [&] {
             DialogAlert::Ask(Doc(), "Done", "", {"OK"}, NoteValue<int>(), AlertSize::Normal,
                              Modality::Modal);
         },
         {"0"}},
        {"notice", [&] { DialogAlert::Ask(Doc(), "Done", "", {"OK"}, NoteValue<int>()); }, {"0"}},
        {"work under way",
         [&] {
             DialogAlert::Ask(Doc(), "Checking", "", {"Cancel"}, NoteValue<int>(), AlertSize::Normal,
                              Modality::Modal);
         },
         {"0"}},
    };
    for (const auto& box : boxes) {
        SCOPED_TRACE(box.what);
        // The list is shared by all rounds, so it is emptied to keep one box's answer out of the
        // next comparison.
        calls.clear();
        Do(box.open);
        PressKey(Qt::Key_Escape);
        EXPECT_FALSE(Doc().currentDialog);
        EXPECT_FALSE(Doc().screen->IsModal());
        EXPECT_EQ(calls, box.told);
    }

    // A choice between answers is the user's to make; a menu's rows are more than one way out.
    calls.clear();
    Do([&] {
        DialogAlert::Ask(Doc(), "Sure?", "", {"Yes", "No"}, NoteValue<int>(), AlertSize::Normal,
                         Modality::Modal);
    });
    // With two answers and a modal box Escape does nothing, so the alert is still there for "No",
    // which reports 1.
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(DialogTitle(), "Sure?");
    Choose("No");
    Open([&](DialogBox& box) {
        AddNumberedRows(box, 2);
        box.AddButtons({"OK"}, NoteValue<int>());
    });
    // Here Escape closes the modeless box but does not press OK. Otherwise a "0" would follow the
    // "1".
    PressKey(Qt::Key_Escape);
    EXPECT_FALSE(Doc().currentDialog);
    EXPECT_THAT(calls, ElementsAre("1"));
}

TEST_F(Dialogs, APasteCutToWhatATextKeepsSaysHowMuchOfItWasKept) {
    const auto label = [&](const QString& text, int lines) {
        // The text and line count are captured by value because the returned function runs after
        // label has ended.
        return [&, text, lines] {
            DialogTextEdit::Create(Doc(), "Edit Label", text, lines, NoteValue<const QString&>());
        };
    };
    const struct {
        const char* what;
        std::function<void()> open;
        QString pasted;
        QString told;
    } cases[] = {
        {"short lines, cut by the stored bound", label({}, 4), QString("7\n").repeated(166'666),
         "Only the first 142,858 lines fit in one text."},
        {"one long line, cut by the character cap", label({}, 4), QString(TextField::mostCharacters + 1, 'a'),
         "Only the first 333,333 characters fit in one text."},
        {"a full text", label(QString(TextField::mostCharacters, 'a'), 4), "b",
         "Nothing more fits in one text."},
        {"a single-line field", label({}, 1), QString(40'000, 'a'),
         "Only the first 32,767 characters fit in one text."},
        {"a page name, after \"Untitled\"",
         [&] {
             Doc().pages->SetCurrentPage(2);
             Doc().pages->RenameCurrentPage();
         },
         QString(20'000, QChar(0x20ac)), "Only the first 16,663 characters fit in one text."},
        {"a paste that fits", label("Old", 4), QString("7\n").repeated(1000), "-"},
    };
    for (const auto& [what, open, pasted, told] : cases) {
        SCOPED_TRACE(what);
        // A known "-" is flashed before every paste. It remains when the paste fits, and it keeps
        // the message of the previous case from satisfying this one.
        Do([&] { Doc().alertFlash->FlashText("-", ToastStyle::Grey, 10); });
        Do(open);
        QApplication::clipboard()->setText(pasted);
        PressKey(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Doc().alertFlash->Text(), told);
        Choose("Cancel");
    }
}
