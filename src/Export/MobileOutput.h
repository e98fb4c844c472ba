#pragma once

#include "Export/ProgressBox.h"

#include <QStringList>

class ZipWriter;

enum class ShareMethod { Mail, Panel };

/// Hands the result of an export to another program of a phone or tablet: one file as it is, several as
/// a zip that lies beside their folder.
class MobileOutput : public Owner {
public:
    /// `done` runs unless the zip fails or another dialog takes the place of its progress box.
    MobileOutput(Document& theDoc, ShareMethod method, Callback<> done);
    ~MobileOutput() override;

    void ShareFolder(const QString& folder);

private:
    void ZipFiles(const QStringList& files, const QString& zipFile);
    void CancelZip();
    void ZipManComplete(bool written, const QString& zipFile);
    void ShareFile(const QString& file);
    void ShareEnded(const std::optional<QString>& error);

    Document& theDoc;
    const ShareMethod method;
    const Callback<> done;
    ProgressBox progressBox;
    std::unique_ptr<ZipWriter> zipWriter;
};
