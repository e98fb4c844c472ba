#pragma once

#include "Platform/Owner.h"

#include <QStringList>

class Document;
class GlobalError;
class Host;

/// Takes the program through start-up, and owns the document and the crash handler.
class GlobalInit : public Owner {
public:
    explicit GlobalInit(Host& host);
    ~GlobalInit() override;

    /// Creates the document and, once the permissions it cannot do without are granted, all the rest.
    void Init();

    Document& TheDoc() const { return *theDoc; }
    bool AppInitialized() const { return appInitialized; }

private:
    void InitContinued();
    void AppInvokeByFile(const QStringList& paths);

    Host& host;
    std::unique_ptr<Document> theDoc;
    std::unique_ptr<GlobalError> theError;
    bool appInitialized = false;
};
