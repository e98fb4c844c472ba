#pragma once

#include "Platform/PdfTable.h"

class Document;

/// The open scene's shot list as the exports present it: one row per version.
namespace ShotTable {

/// Without the optional columns that are switched off or that no row fills.
PdfTable ForPDF(const Document& theDoc);

/// Every column, as UTF-8 with each field in quotes and a carriage return after each row.
QByteArray AsCSV(const Document& theDoc);

} // namespace ShotTable
