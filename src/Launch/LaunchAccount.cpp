/*
 * Opens the Account menu above its icon and lets `qmrAccount` add the rows before the menu is
 * built.
 */
#include "Launch/LaunchAccount.h"

#include "Core/Document.h"
#include "Dialog/DialogBox.h"
#include "Sync/QMRAccount.h"

namespace {

constexpr double menuWidth = 300;

} // namespace

void LaunchAccount::Action() {
    theDoc.Trace();
    if (DialogBox* box = OpenMenu("Account", menuWidth)) {
        theDoc.qmrAccount->AddAccountRows(*box);
        box->Build();
    }
}
