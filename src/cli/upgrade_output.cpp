/*
 * Upgrades a DOS-era document to a newer format, choosing the path by the document's concrete kind
 * through a visitor. The JWC and JWK visits fill a fresh JWS figure or JWW drawing with
 * UpgradeDosDocument, which gathers in losses what did not carry over, and then let that object
 * write itself. The JWW and JWS visits only set why. WriteUpgraded runs the visitor once and
 * reports the losses only when why stayed empty.
 */
#include "cli/upgrade_output.h"

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"
#include "upgrade/dos_upgrade.h"

namespace {

class TUpgradeWriter : public TJwDocumentVisitor {
public:
    TUpgradeWriter(bool figure, const QString& outPath, int version)
        : figure(figure), outPath(outPath), version(version) {}

    void Visit(const TJwcData& doc) override { Write(doc); }
    void Visit(const TJwkData& doc) override { Write(doc); }
    void Visit(const TJwwData&) override { why = QStringLiteral("only DOS-era files upgrade"); }
    void Visit(const TJwsData&) override { why = QStringLiteral("only DOS-era files upgrade"); }

    QStringList losses;
    QString why; // empty when outPath was written

private:
    template <class TSource>
    void Write(const TSource& doc) {
        if (figure)
            Write(doc, TJwsData());
        else
            Write(doc, TJwwData());
    }

    template <class TSource, class TNewer>
    void Write(const TSource& doc, TNewer&& newer) {
        if (!UpgradeDosDocument(doc, newer, losses))
            why = QStringLiteral("out of memory while upgrading");
        else if (!newer.FileOut(outPath, version))
            why = newer.LastError;
    }

    bool figure;
    // Held by reference, so the caller's string must outlive the writer, as it does within
    // WriteUpgraded.
    const QString& outPath;
    int version;
};

} // namespace

bool WriteUpgraded(const TJwDocument& doc, bool figure, const QString& outPath, int version,
                   QTextStream& err, QString& why) {
    TUpgradeWriter writer(figure, outPath, version);
    doc.Accept(writer);
    why = writer.why;
    // On failure nothing from losses is printed; the caller gets only why.
    if (!why.isEmpty()) return false;
    for (const QString& loss : writer.losses)
        err << "rurozu-cli: not carried into " << outPath << ": " << loss << '\n';
    return true;
}
