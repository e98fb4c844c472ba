#pragma once

#include "Platform/PermissionService.h"

#include <deque>

class Document;

/// Asks a device's user for run-time permissions, one after another, and explains every refusal.
class Permissions : public Owner {
public:
    using Answer = Callback<void(const PermissionList& granted, const PermissionList& denied)>;

    explicit Permissions(Document& theDoc) : theDoc(theDoc) {}

    /// Calls `done` exactly once: at once where nothing has to be asked, and for a required request only
    /// when everything is granted. A request that is made while another waits takes its turn after it.
    void DoPermissionCheck(const PermissionList& wanted, bool required, Answer done);

private:
    struct Request {
        /// The first is being asked.
        PermissionList toDo;
        PermissionList granted;
        bool required = false;
        Answer done;

        void GrantCurrent();
    };

    PermissionService& Service() const;
    void DoNextPermission();
    void PermissionResult(bool granted);
    void ExplainRefusal();
    void RequiredPermissionDialog(Permission permission);
    void OptionalPermissionDialog(Permission permission);
    void DialogAnswered(int button);
    void ProcessResult();

    Document& theDoc;
    /// The first is under way.
    std::deque<Request> requests;
    bool serviceInitialized = false;
};
