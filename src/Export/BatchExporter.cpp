/*
 * Starts an export: makes sure that sharing is available, asks for the PDF settings if a PDF is
 * wanted, and hands the work to a new ExportRun.
 */
#include "Export/BatchExporter.h"

#include "Core/Document.h"
#include "Export/ExportRun.h"
#include "Export/PDFSettings.h"
#include "Platform/Host.h"

BatchExporter::BatchExporter(Document& theDoc) : theDoc(theDoc) {}

void BatchExporter::StartExport(const QString& sceneFile, Options options, Callback<> callback) {
    theDoc.Trace();
    if (!theDoc.host.devices.share) {
        theDoc.QuickAlert("Error", "Sharing API not available. Please contact Quillmoor Support");
        callback();
        return;
    }
    // The settings may be answered after this method has returned, so the file, options and
    // callback are captured as copies.
    const Callback<> settingsDone = Bind([this, sceneFile, options, callback] {
        run = Share(Create<ExportRun>(theDoc, options, callback));
        run->Start(sceneFile);
    });
    if (options.exportPDF)
        ShowPDFSettings(theDoc, settingsDone);
    else
        settingsDone();
}
