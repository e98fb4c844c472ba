#pragma once

#include "Platform/Callback.h"

class Document;

/// Opens the "PDF Settings" dialog. Its choices go into the preferences at once, whatever button follows;
/// only "OK" calls back.
void ShowPDFSettings(Document& theDoc, Callback<> accepted);
