#pragma once

#include "Launch/LaunchIcon.h"
#include "Launch/LaunchScreen.h"
#include "Platform/Window.h"
#include "devserver/DevServer.h"
#include "support/Editor.h"

#include <QTextBrowser>

/// A test of the home screen's menus, with every address set and a server behind them.
class WithServices : public Program {
protected:
    WithServices() {
        SetSetting("apiBaseUrl", server.Url());
        SetSetting("wwwBaseUrl", server.Url());
        SetSetting("forumUrl", "https://forum.example.org/");
        SetSetting("supportEmail", "help@example.org");
    }

    /// Acts on the icon wherever it stands in the row, then chooses the rows and buttons in turn.
    void Use(const QString& caption, const QStringList& choices = {}) {
        Do([&] { Doc().CloseDialog(); });
        const auto icons = Doc().launchScreen->Icons();
        const auto icon = std::ranges::find(icons, caption, &LaunchIcon::Caption);
        ASSERT_NE(icon, icons.end());
        Do([&] { (*icon)->PreAction(); });
        Settle();
        for (const QString& choice : choices)
            Choose(choice);
    }

    void AwaitDialog(const QString& title) {
        WaitUntil([&] { return DialogTitle() == title; });
        Settle();
    }

    /// What the open HTML dialog reads.
    std::string PageText() const {
        return TheHost().GetWindow().NativeWidget().findChild<QTextBrowser*>()->toPlainText().toStdString();
    }

    DevServer server;
};
