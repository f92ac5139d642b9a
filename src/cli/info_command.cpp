/*
 * Prints one JSON object that describes a single drawing: its format, whether the check and the
 * read succeeded and, when checked, the members of its kind. RunInfo validates the arguments and
 * the file, then calls WriteInfo. WriteInfo opens the object, writes the shared members and hands
 * the rest to the KindMembers visitor through Accept, which picks the writer for the document's
 * actual kind. Messages about the result go to err only after the description has been flushed.
 */
#include "cli/info_command.h"
#include "cli/command_support.h"
#include "cli/dos_json.h"
#include "cli/json_writer.h"
#include "cli/jww_json.h"

#include "render/jw_kinds.h"
#include "render/render_session.h"

#include <QCommandLineParser>

namespace {

const char kUsage[] = "rurozu-cli info [--entities] FILE";

// The members that only one kind has, after the ones all kinds share.
class KindMembers : public TJwDocumentVisitor {
public:
    // The writer is held by reference and must outlive the visitor. The extents are copied.
    KindMembers(JsonWriter& w, const TExtents& extents, bool entities)
        : w(w), extents(extents), entities(entities) {}
    void Visit(const TJwcData& doc) override { WriteJwcInfo(w, doc, extents, entities); }
    void Visit(const TJwkData& doc) override { WriteJwkInfo(w, doc, extents, entities); }
    void Visit(const TJwwData& doc) override { WriteJwwInfo(w, doc, extents, entities); }
    void Visit(const TJwsData& doc) override { WriteJwsInfo(w, doc, extents, entities); }

private:
    JsonWriter& w;
    TExtents extents;
    bool entities;
};

// Images are never written anywhere, only listed. The result is what the check and the read
// made of the file.
TOpenResult WriteInfo(const TJwKind& kind, const QString& path, bool entities, QTextStream& out,
                      QString& lastError) {
    // No folder for pictures is given, since images are only listed.
    const std::unique_ptr<TJwDocument> doc = kind.make(QString());
    JsonWriter w(out);
    w.BeginObject();
    w.Field("format", kind.name);
    const bool check = doc->FileCheck(path);
    w.Field("check", check);
    // An unrecognised file still gets a complete, closed object, with read set to null, before the
    // result is returned.
    if (!check) {
        w.Key("read");
        w.Null();
        w.EndObject();
        return TOpenResult::Unrecognised;
    }
    const bool read = doc->FileIn(path);
    w.Field("read", read);
    // The extents are taken after the read, so they cover whatever part of the drawing could be
    // read.
    KindMembers members(w, doc->GetMinMaxZahyo(), entities);
    doc->Accept(members);
    w.EndObject();
    // lastError is set only on a failed read. RunInfo uses it only for the Partial message.
    if (!read) lastError = doc->LastError();
    return read ? TOpenResult::Complete : TOpenResult::Partial;
}

} // namespace

int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    const QCommandLineOption entities(QStringLiteral("entities"),
                                      QStringLiteral("List every entity in drawing order."));
    parser.addOption(entities);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The drawing."));
    if (!parser.parse(args)) return UsageError(parser.errorText(), kUsage, err);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) return UsageError(QStringLiteral("info takes one file"), kUsage, err);

    const QString& path = files.constFirst();
    if (const int code = CheckDrawingFile(path, err); code != kExitOk) return code;
    const TJwKind& kind = *JwKindOfFile(path);
    QString lastError;
    const TOpenResult result = WriteInfo(kind, path, parser.isSet(entities), out, lastError);
    out.flush(); // the description before the message about it
    // The description is already printed even on this exit 1 path, so out holds a valid object
    // either way.
    if (result == TOpenResult::Unrecognised) {
        err << "rurozu-cli: " << path << " is not a " << kind.noun << " of a known version\n";
        return kExitCannotOpen;
    }
    // A partly read drawing still exits 0, with only a warning.
    if (result == TOpenResult::Partial)
        err << "rurozu-cli: warning: " << path << " is damaged (" << lastError
            << "); described as far as it could be read\n";
    return kExitOk;
}
