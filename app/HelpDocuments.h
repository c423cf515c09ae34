#pragma once

#include "export/SaveFiles.h"

#include <QString>

// The program's web pages. The home page is named in the question; the download page, on the
// same site, is the one opened.
inline const QString HomePageAddress = QStringLiteral("https://zirvel.example.org/");
inline const QString DownloadPageAddress = QStringLiteral("https://zirvel.example.org/download/");

using report::EFCreateError;

// Makes sure the file holds the help document of that resource name ("HELP", "FHELP"): writes
// it, creating missing folders, when the file is missing or differs from the program's document;
// an identical file is not touched. Returns false, writing nothing, when there is no such
// document; throws EFCreateError when the file cannot be written.
bool ExtractResourceFile(const QString& resourceName, const QString& fileName);
