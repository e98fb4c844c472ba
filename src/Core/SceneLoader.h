#pragma once

#include "Core/LoadResult.h"
#include "Platform/XmlDocument.h"

#include <functional>

class Document;
struct MajorScreenUpdate;

/// One load of the current scene file, in steps over several frames: read, check the version, settle the
/// ownership, restore, check the integrity. From `Start` to its end it holds the input lock and keeps the
/// scene from being saved; a file that it could not read in full is never written afterwards.
class SceneLoader : public Owner {
public:
    /// `ended` is called exactly once, as the last thing that the loader does.
    SceneLoader(Document& theDoc, bool interactive, LoadCallback ended);

    void Start();
    /// Gives way to another load, which has already chosen its file.
    void Supersede();

private:
    /// No value while the load goes on.
    using Outcome = std::optional<LoadResult>;

    void RunStep(const std::function<Outcome()>& step);
    void ShowProgress();

    Outcome Read();
    LoadResult Refuse(LoadResult result, const QString& title, const QString& text);
    Outcome UnwrapDocumentXML();
    bool MayOpenUnasked() const;
    void AskOwnership();
    Outcome ButtonSelectOpenMode(int button);
    void UnwrapDocumentXMLPartTwo();
    LoadResult UnwrapDocumentXMLPartThree(bool restored, int objectsRead);
    LoadResult IntegrityCheck() const;
    std::optional<QString> FindIntegrityProblem() const;

    void End(LoadResult result);
    void LoadDocumentComplete(LoadResult result);
    void FileCorruptHandling();
    void ReportDamage();
    void LoadDocumentAbort();
    void Release(LoadResult result);

    Document& theDoc;
    const bool interactive;
    const LoadCallback ended;
    std::shared_ptr<const XmlDocument> xmlDoc;
    bool restoreFailed = false;
    bool released = false;
    /// Held from `Start` to `Release`, and let go as well if the loader goes away on another path.
    std::shared_ptr<const MajorScreenUpdate> majorScreenUpdate;
    /// What the file's postscript is checked against.
    int objectCount = 0;
    int snapshotCount = 0;
};
