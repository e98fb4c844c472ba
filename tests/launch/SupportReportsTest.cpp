/*
 * Drives the two support dialogs, the error log and the scene recovery, and checks what leaves the
 * program and what stays on the disk. On the desktop the reports are posted to the fixture's local
 * server, whose recorded requests are read back as form fields; on a device they go to a fake mail
 * composer. Faults set on the server or the composer bring out the error dialogs, after which
 * nothing may have been lost.
 */
#include "Core/FileEssentials.h"
#include "Core/Logging.h"
#include "Core/Preferences.h"
#include "Core/ScreenInteraction.h"
#include "Core/StackTrace.h"
#include "Platform/Settings.h"
#include "launch/SupportFixture.h"
#include "support/FakeMailComposer.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// The plus, equals sign, ampersand, percent sign and accented letter are characters that form
// encoding must escape. An unescaped plus, for one, would come back as a space.
const QByteArray scene = "<Scene picture=\"ab+/c==\" name=\"Caf\xC3\xA9 & 100%\"/>";

class Reports : public WithServices {
protected:
    // Copies are numbered from 1, the list of files from 0. A false result from the write means
    // success.
    void LeaveRecoveryCopy(int number, const QByteArray& content) {
        ASSERT_FALSE(SafeFile::Write(Doc().files->recoveryFiles.at(number - 1), content));
    }
    QStringList LooseDocuments() const { return QDir(HomePath("Documents")).entryList(QDir::Files); }
};

TEST_F(Reports, TheErrorLogShowsTextAsTextAndIsPostedWithoutSecrets) {
    Start();
    Do([&] {
        Doc().preferences->SetEncryptedStore("appSession", "token");
        Doc().logging->Log("Cannot open <b>1+1</b>");
    });
    // The trace is written straight to its file, as if an earlier crash had left it. The dialog
    // shows it, but the posted report field must not contain it.
    ASSERT_FALSE(SafeFile::Write(Doc().stackTrace->stackFile, "Canvas::Tap\r\n"));

    Use("About / Support", {"Error Log"});
    EXPECT_THAT(PageText(), AllOf(HasSubstr("Cannot open <b>1+1</b>\n"), HasSubstr("OS=Linux 6.1"),
                                  HasSubstr("Canvas::Tap")));
    Choose("Submit To Support");
    AwaitDialog("Thank You!");
    const Dev::Fields form = server.Requests("apperror.php").value(0).Form();
    EXPECT_EQ(form["app"], "Plotvane");
    EXPECT_EQ(form["submitmagic"], Doc().settings->submitMagic);
    EXPECT_THAT(form["report"].toStdString(), AllOf(HasSubstr("1+1"), HasSubstr("<nextUpdateCheck>"),
                                                    Not(HasSubstr("<a_")), Not(HasSubstr("Canvas::Tap"))));

    // Opened again after a successful post, the dialog has neither the logged line nor the trace
    // left. The fault then makes the second post fail.
    server.Inject(Dev::Fault::Fail, "apperror.php");
    Use("About / Support", {"Error Log"});
    EXPECT_THAT(PageText(), AllOf(HasSubstr("Environment Data:"), Not(HasSubstr("Cannot open")),
                                  Not(HasSubstr("Canvas::Tap"))));
    Choose("Submit To Support");
    AwaitDialog("Error!");
}

TEST_F(Reports, RecoveryCopiesGoOnlyOnceTheyHaveBeenReceived) {
    Start();
    // The first copy is no readable scene. The form later has a single field, recovery1, holding
    // the text of the second copy, so the fields are not numbered after the files.
    LeaveRecoveryCopy(1, "<");
    LeaveRecoveryCopy(2, scene);

    server.Inject(Dev::Fault::Fail, "scenerecovery.php");
    Use("About / Support", {"Scene Recovery", "Submit Scenes"});
    AwaitDialog("Error!");
    EXPECT_FALSE(Doc().screen->IsSpinnerShown());
    // Both copies must outlast the failed post, or the second attempt below would have nothing to
    // send.
    EXPECT_EQ(Doc().files->GetRecoveryFileObjects().size(), 2);

    Use("About / Support", {"Scene Recovery"});
    Type("ann+film@example.org");
    KeepScreenshot("SceneRecovery");
    Choose("Submit Scenes");
    AwaitDialog("Thank You!");
    const Dev::Fields form = server.Requests("scenerecovery.php").last().Form();
    EXPECT_THAT(form.keys(), ElementsAre("app", "from", "recovery1", "report", "submitmagic", "version"));
    EXPECT_EQ(form["from"], "ann+film@example.org");
    EXPECT_EQ(form["recovery1"].toUtf8(), scene);

    Use("About / Support");
    EXPECT_FALSE(Rows().contains("Scene Recovery"));
}

TEST_F(Reports, ADeviceMailsTemporaryCopiesAndKeepsTheOriginals) {
    for (const QString platform : {"IOS", "AND"}) {
        Start(Device::Tablet(platform));
        // The user's own document has the very name that the attachment will carry, so neither
        // making nor clearing away the temporary copy may touch it.
        ASSERT_FALSE(SafeFile::Write(HomePath("Documents/Recovery1.qmr"), "the user's own"));
        LeaveRecoveryCopy(1, scene);
        Use("About / Support", {"Scene Recovery"});

        ASSERT_EQ(TheHost().mail->mails.size(), 1);
        const Mail mail = TheHost().mail->mails.first();
        EXPECT_EQ(mail.to, "help@example.org");
        EXPECT_TRUE(mail.body.startsWith(platform == "IOS" ? "<br /><br />" : "\r\n\r\n"));
        EXPECT_EQ(mail.attachments.value(0).fileName, "Recovery1.qmr");
        EXPECT_THAT(TheHost().mail->attachedContents, ElementsAre(scene));

        // Lets two minutes pass on the host's clock, and then a little real running, before
        // looking for temporary copies that were left behind.
        TheHost().SkipTime(120'000);
        Wait(1100);
        EXPECT_THAT(LooseDocuments(), ElementsAre("Recovery1.qmr"));
        EXPECT_EQ(SafeFile::Read(HomePath("Documents/Recovery1.qmr")), "the user's own");
        EXPECT_EQ(SafeFile::Read(Doc().files->recoveryFiles[0]), scene);
    }
}

TEST_F(Reports, MailProblemsAreReported) {
    Start(Device::Tablet());
    LeaveRecoveryCopy(1, scene);
    TheHost().mail->hasAccount = false;
    Use("About / Support", {"Scene Recovery"});
    EXPECT_EQ(DialogTitle(), "No Email Configured");

    // The composer reports this failure by a signal, after the mail was handed over. The dialog
    // joins its two parts with a double colon.
    Do([&] { TheHost().mail->attachmentFailed.Emit("size", "Too large"); });
    EXPECT_EQ(DialogTitle(), "Email Error");
    EXPECT_TRUE(Shows("size::Too large"));
}

} // namespace
