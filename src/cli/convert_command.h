#pragma once

#include <QStringList>
#include <QTextStream>

// "rurozu-cli convert [--version N] IN OUT": IN read and written to OUT in the format OUT's
// extension names, one of the conversions the tool knows (a drawing to its own format, in any
// version that format carries; a DOS-era drawing or symbol upgraded to a JWW drawing or a JWS
// figure, with a line on err for each thing the newer format could not carry; any drawing to DXF;
// any drawing to the PDF, SVG or PNG page that RunRender writes). args begins with the command's
// own name. Messages go to err; out is not used. The result is the exit code: 0 when OUT was
// written (also from a drawing read only in part, with a warning), 1 when IN cannot be opened or
// read or OUT cannot be written (OUT is then left as it was), 2 for a usage error: an unknown or
// unsupported output format, a version the format cannot carry, or OUT naming IN.
int RunConvert(const QStringList& args, QTextStream& out, QTextStream& err);
