#pragma once

#include "measure/StepsDocument.h"

#include <QImage>
#include <QString>
#include <QStringList>

// The worked solution written as HTML and as RTF, for the window, the clipboard, its own file
// and the reports.
namespace report {

// Where the HTML finds its pictures; an empty address leaves a picture out.
struct THtmlPictures
{
    QString Residuals;  // the residual plot; left out when empty
    QString Bar;        // BarPicture, stretched to each share; a shaded cell when empty
};

// The document as HTML body content: the title, headings, sentences, tables with borders and
// the shares as horizontal bars.
QStringList StepsHtmlLines(const measure::TStepsDocument& document,
                           const THtmlPictures& pictures = {});

// A whole page in UTF-8 around those lines, as the window saves it.
QString StepsHtmlPage(const measure::TStepsDocument& document, const THtmlPictures& pictures);

// One pixel of the bars' colour.
QImage BarPicture();

// A picture as a data: URL, so a page or a pasted fragment carries it inside.
QString PngDataUrl(const QImage& picture);

// The document as RTF lines to stand inside a report's group (no header, no closing brace);
// the residual plot is left out.
QStringList StepsRtfLines(const measure::TStepsDocument& document);

}  // namespace report
