#pragma once

#include "dxf/dxf_export_settings.h"
#include "render/render_session.h"

#include <QCommandLineOption>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QCommandLineParser;
class TgraAttribute;
class TJwDocument;

// "--hide G-L[,G-L…]" of the render and convert commands: layers named as the drawing's own
// program names them, group and layer each one hexadecimal digit ("2-A"), "G-*" for all 16
// layers of a group. PNG, PDF and SVG leave the layers out of the picture; a DXF turns them off.

QCommandLineOption HideOption();

// The layers (group * 16 + layer) text names, sorted and without repeats; nullopt with error
// saying which part is wrong.
std::optional<std::vector<int>> ParseHiddenLayers(const QString& text, QString& error);

// The layers the parser's --hide names (none when it is not given); false with error when the
// value is malformed.
bool ReadHiddenLayers(const QCommandLineParser& parser, std::vector<int>& layers, QString& error);

// The parser's --hide options as arguments for another command, which hides the same layers.
QStringList HideArguments(const QCommandLineParser& parser);

// The drawing as DXF, as ExportDocumentDxf writes it, with the layers turned off. Figures and
// symbols keep no layer states in their DXF: hiding layers of them fails with error saying so.
bool ExportDocumentDxfHiding(const TJwDocument& doc, const std::vector<int>& hidden,
                             const QString& source, const QString& outPath, int version,
                             const TDxfExportSettings& settings, QString& error);
