/*
 * Opens a drawing from a path or from bytes in memory and answers queries on it through a shared,
 * read-only implementation. Both ways pass through OpenFile, which picks the drawing kind by
 * extension or by content, checks the file and runs the startup read. Bytes are first written into
 * a fresh temporary folder under their own file name. The accessors read the parsed document and
 * the view state that the startup read filled in.
 */
#include "rurozu/document.h"

#include "api/api_errors.h"
#include "api/document_facts.h"
#include "api/document_impl.h"
#include "api/entity_records.h"
#include "common/file_utils.h"

#include <QDir>
#include <QFile>

#include <array>

namespace rurozu {

using namespace rurozu_api;

namespace {

// format_name returns the entry at a Format's numeric value, and KindByContent tries the kinds in
// this order, taking the first match.
constexpr std::array<const char*, 4> kFormatNames = {"jww", "jws", "jwc", "jwk"};

const TJwKind* KindNamed(const char* name) {
    return JwKindOf(QStringLiteral("drawing.") + QLatin1String(name));
}

// The kind of a file whose extension names none, by what its first bytes say.
const TJwKind* KindByContent(const QString& path) {
    for (const char* name : kFormatNames) {
        const TJwKind* kind = KindNamed(name);
        // Each candidate gets a throwaway document made with no folder, used only to run its
        // FileCheck.
        if (kind->make(QString())->FileCheck(path)) return kind;
    }
    return nullptr;
}

// Opens source (named path to the caller) with folder, the document's own, holding its pictures.
std::shared_ptr<const Document::Impl> OpenFile(const QString& source, const std::string& path,
                                               std::unique_ptr<TTempFolder> folder,
                                               const OpenOptions& options) {
    const TJwKind* kind = JwKindOf(source);
    if (kind) {
        // A known extension is not enough: the file must still pass the open check, and its
        // problem is thrown as it is.
        if (std::optional<Error> problem = OpenProblem(source)) throw *problem;
    } else {
        // Content is only checked for a file that exists. Otherwise kind stays null, and the error
        // below is reported under the caller's name.
        if (FileThere(source)) kind = KindByContent(source);
        // Said of the name the caller knows: the name a file in memory came with.
        if (!kind) throw *OpenProblem(ToQt(path));
    }

    auto impl = std::make_shared<Document::Impl>();
    impl->kind = kind;
    impl->source = source;
    impl->path = path;
    impl->folder = std::move(folder);
    // Pictures go into the document's folder when that folder could be made; otherwise the
    // document gets an empty folder path.
    impl->doc = kind->make(impl->folder->Valid() ? AddDelim(impl->folder->Path()) : QString());
    // A partial read is an error by default. With allow_damaged the document is kept, and the
    // reader's message is saved for read_error.
    switch (OpenJwStartup(*impl->doc, source, impl->view)) {
    case TOpenResult::Unrecognised:
        throw NotADrawing(ToQt(path), kind->noun);
    case TOpenResult::Partial:
        if (!options.allow_damaged) throw Damaged(ToQt(path), impl->doc->LastError());
        impl->readError = ToStd(impl->doc->LastError());
        break;
    case TOpenResult::Complete:
        break;
    }
    return impl;
}

std::unique_ptr<TTempFolder> DocumentFolder() {
    return std::make_unique<TTempFolder>(QDir::tempPath() + QStringLiteral("/rurozu-XXXXXX"));
}

} // namespace

std::string_view format_name(Format format) {
    // For example, a Format whose value is 1 gives "jws".
    return kFormatNames[std::size_t(format)];
}

Document::Document(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}

Document Document::open(const std::string& path, const OpenOptions& options) {
    return Document(OpenFile(ToQt(path), path, DocumentFolder(), options));
}

Document Document::open_bytes(std::span<const std::byte> bytes, const std::string& name,
                              const OpenOptions& options) {
    const QString fileName = NameOf(ToQt(name));
    // An empty name, "." or ".." could not name a file in the source folder, so it is rejected
    // before any folder is made.
    if (fileName.isEmpty() || fileName == u"." || fileName == u"..")
        throw InvalidArgument(
            QStringLiteral("a drawing in memory needs a file name, not \"%1\"").arg(ToQt(name)));
    std::unique_ptr<TTempFolder> folder = DocumentFolder();
    // The drawing's file beside its pictures, under its own name for the text variables.
    const QString dir = folder->Path() + QStringLiteral("/source");
    const QString file = dir + u'/' + fileName;
    QString why;
    // A folder that could not be made, or a failed mkpath, leaves why empty, so the message then
    // reads "no temporary folder".
    if (!folder->Valid() || !QDir().mkpath(dir) ||
        !SaveFileAtomically(
            file, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())),
            why))
        throw CannotWrite(file, why.isEmpty() ? QStringLiteral("no temporary folder") : why);
    // The folder moves into the document, together with the copied file and its pictures. The
    // caller's name, not the temporary file, becomes path.
    return Document(OpenFile(file, name, std::move(folder), options));
}

Result<Document> Document::try_open(const std::string& path, const OpenOptions& options) {
    // Only Error is turned into a result; any other exception still propagates.
    try {
        return open(path, options);
    } catch (const Error& e) {
        return e;
    }
}

Result<Document> Document::try_open_bytes(std::span<const std::byte> bytes, const std::string& name,
                                          const OpenOptions& options) {
    try {
        return open_bytes(bytes, name, options);
    } catch (const Error& e) {
        return e;
    }
}

Format Document::format() const {
    switch (impl_->kind->kind) {
    case kJwJws:
        return Format::Jws;
    case kJwJwc:
        return Format::Jwc;
    case kJwJwk:
        return Format::Jwk;
    default:
        // Any kind other than jws, jwc or jwk is reported as Jww.
        return Format::Jww;
    }
}

const std::string& Document::path() const {
    return impl_->path;
}

const std::string& Document::read_error() const {
    return impl_->readError;
}

Header Document::header() const {
    return HeaderOf(*impl_->doc);
}

std::vector<LayerGroup> Document::layer_groups() const {
    return LayerGroupsOf(*impl_->doc, impl_->view.att);
}

Extents Document::extents() const {
    const TExtents& e = impl_->view.extents;
    // These are the extents the startup read stored in the view, passed on in the order x1, y1,
    // x2, y2.
    return {e.ExtX1, e.ExtY1, e.ExtX2, e.ExtY2};
}

std::vector<Entity> Document::entities() const {
    // Entities and block definitions are both read with the reference variables that the startup
    // read kept in the view.
    return EntityRecords(*impl_->doc, impl_->view.refVars);
}

std::vector<BlockDefinition> Document::block_definitions() const {
    return BlockDefinitionRecords(*impl_->doc, impl_->view.refVars);
}

} // namespace rurozu
