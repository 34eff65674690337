// Checks the rules the compiled-in preset catalogue has to keep, over the real
// tables: everything is reached through kPresets and the pointers of its rows,
// exactly as the driver walks it, so an edit to any table is covered without
// restating the data here.

#include "FirstPartyPresets.h"
#include "ShaderTree.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstring>
#include <functional>

using namespace FirstPartyPresetSource;

namespace {

// Walks the compiled-in preset tables and fails where a row breaks a rule that a C++ compiler
// would accept. Small helpers at the top classify names, look up parameters and compare table
// addresses; the test methods call them with rows taken from kPresets. Rules local to one preset
// run as data-driven tests, one run per preset, so a failure carries the preset's name. Rules that
// span presets, such as order, repeated rows and shared tables, loop over the whole catalogue in
// one run. The tables are only read, and no state passes between tests.
QString text(const char *value)
{
    return value ? QString::fromLatin1(value) : QStringLiteral("<null>");
}

// A null pointer is not empty text. In aliases() a null therefore isn't skipped as "no alias" but
// goes on to isAliasName(), which rejects it.
bool isEmptyText(const char *value)
{
    return value && value[0] == '\0';
}

// Each predicate also rejects the empty string: none of these names is optional.
bool onlyChars(const char *value, const std::function<bool(char)> &allowed)
{
    if (!value || value[0] == '\0')
        return false;
    for (const char *c = value; *c; ++c) {
        if (!allowed(*c))
            return false;
    }
    return true;
}

// Plain ASCII ranges, independent of the locale. A byte above 0x7f falls outside all three whether
// char is signed or not, so an accented letter fails each name rule.
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits are left out on purpose of the rule: "crt-pvm" passes, while "crt2" or "CRT-pvm" fails.
bool isPresetName(const char *value)
{
    return onlyChars(value, [](char c) { return isLower(c) || c == '-'; });
}

// Like a preset name, but digits are allowed too.
bool isComponentName(const char *value)
{
    return onlyChars(value, [](char c) { return isLower(c) || isDigit(c) || c == '-'; });
}

// Letters of both cases and underscores; a digit or a hyphen makes the alias fail.
bool isAliasName(const char *value)
{
    return onlyChars(value, [](char c) { return isLower(c) || isUpper(c) || c == '_'; });
}

// The widest of the four rules, yet still without a hyphen: "a_B2" passes and "a-b" does not.
bool isParameterId(const char *value)
{
    return onlyChars(value, [](char c) { return isLower(c) || isUpper(c) || isDigit(c) || c == '_'; });
}

// No range check is made here. The index comes from addPresetRows(), which counts from 0 to
// kPresetCount - 1.
const PresetDecl &presetAt(int index)
{
    return kPresets[index];
}

// A pass is fed its own previous output either through its own flag or through
// the preset's index; an index outside the pass range names no pass.
bool isFeedbackPass(const PresetDecl &preset, int passIndex)
{
    // A feedbackPassIndex of -1 matches nothing, because pass indexes start at 0.
    return preset.passes[passIndex].feedback || preset.feedbackPassIndex == passIndex;
}

// The dictionary row of an id among all passes of one preset, or nullptr.
const ParamDecl *findPresetParam(const PresetDecl &preset, const char *id)
{
    // The first match in pass order wins. That is enough for callers that need the range, since
    // repeatedParameterRowsAgree() requires later rows with the same id to carry the same values.
    // The result points into the table itself, so nothing has to be freed.
    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &pass = preset.passes[p];
        for (int r = 0; r < pass.paramCount; ++r) {
            if (std::strcmp(pass.params[r].id, id) == 0)
                return &pass.params[r];
        }
    }
    return nullptr;
}

// One referenced table: where it starts and how many rows its referrer claims.
struct TableRef {
    const void *first;
    // One past the last row, so the table covers the half-open range from first to end.
    const void *end;
    int count;
    QString referrer;
};

// Records a reference and fails when the same table is reached with two
// different counts or when it overlaps another table, which is what a pointer
// into the middle of an array, or a count covering only part of one, looks like.
template <typename Row>
bool addTableRef(QList<TableRef> &tables, const Row *first, int count, const QString &referrer, QString &problem)
{
    // A preset without overrides or a pass without parameters has no table to record. That a null
    // pointer goes with a count of zero is checked in pointersAndCounts().
    if (!first)
        return true;
    const TableRef ref{first, first + count, count, referrer};
    // The tables are separate arrays, and the built-in < on pointers into different arrays has no
    // specified result. std::less guarantees a total order.
    std::less<const void *> before;
    for (const TableRef &known : tables) {
        // The same start with the same count is a legitimately shared table. It is not appended
        // again, so the list's size is the number of distinct tables. If one referrer claims 4
        // rows and another 3, the counts disagree and the reference fails.
        if (known.first == ref.first) {
            if (known.count != ref.count) {
                problem = QStringLiteral("%1 and %2 reach one table with counts %3 and %4")
                              .arg(known.referrer, referrer)
                              .arg(known.count)
                              .arg(ref.count);
                return false;
            }
            return true;
        }
        // Two half-open ranges overlap when each starts before the other ends. With a known table
        // over rows 10 to 14, a reference to 12 to 15 gives 12 < 14 and 10 < 15 and fails; one to
        // 14 to 16 gives 14 < 14, which is false, so tables that merely touch are accepted.
        if (before(ref.first, known.end) && before(known.first, ref.end)) {
            problem = QStringLiteral("%1 overlaps the table of %2").arg(referrer, known.referrer);
            return false;
        }
    }
    tables.append(ref);
    return true;
}

} // namespace

// Qt Test runs the private slots in declaration order. Where a slot has a partner ending in _data,
// that partner runs first and the test is then repeated once per row it added; the slots without
// one run once.
class CatalogueTest : public QObject {
    Q_OBJECT

private:
    // Kept out of the slots section so that Qt Test doesn't take it for a test of its own.
    static void addPresetRows()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < kPresetCount; ++i) {
            // A row without a name gets its position as tag, such as "preset 4", so building the
            // data doesn't read a null name and the failing row can still be found.
            const QByteArray tag = kPresets[i].name ? QByteArray(kPresets[i].name)
                                                    : QByteArray("preset ") + QByteArray::number(i);
            QTest::newRow(tag.constData()) << i;
        }
    }

private slots:
    void presetOrder();
    void presetNames();

    void pointersAndCounts_data() { addPresetRows(); }
    void pointersAndCounts();
    void aliases_data() { addPresetRows(); }
    void aliases();
    void extentAliases_data() { addPresetRows(); }
    void extentAliases();
    void constantBlack_data() { addPresetRows(); }
    void constantBlack();
    void valueOverrides_data() { addPresetRows(); }
    void valueOverrides();
    void cacheByParametersPass_data() { addPresetRows(); }
    void cacheByParametersPass();
    void namesAndIds_data() { addPresetRows(); }
    void namesAndIds();

    void repeatedParameterRowsAgree();
    void distinctTables();
};

// The driver walks the rows in table order and the header lists the presets
// in that order, so the order is part of the header.
void CatalogueTest::presetOrder()
{
    // Comparing complete lists catches a missing, an extra and a swapped preset at once. Adding or
    // moving a preset in the catalogue means changing this list as well.
    const QStringList expected = {
        QStringLiteral("gc-player-signal"), QStringLiteral("crt-pvm"),     QStringLiteral("crt-bvm"),
        QStringLiteral("crt-arcade"),       QStringLiteral("crt-pc"),      QStringLiteral("crt-bw"),
        QStringLiteral("crt-consumer"),     QStringLiteral("gba-lcd"),     QStringLiteral("gameboy-lcd"),
        QStringLiteral("dmg-lcd"),          QStringLiteral("no-pixels"),   QStringLiteral("rewind"),
        QStringLiteral("stock"),
    };
    QStringList names;
    for (int i = 0; i < kPresetCount; ++i)
        names.append(text(kPresets[i].name));
    QCOMPARE(names, expected);
    // A row left out of the initialiser would be zero-filled rather than
    // rejected by the compiler; such a row has no name and no passes.
    for (int i = 0; i < kPresetCount; ++i) {
        QVERIFY2(kPresets[i].name && kPresets[i].name[0] != '\0',
                 qPrintable(QStringLiteral("preset %1 has no name").arg(i)));
        // The list comparison above sees names only, so a row with the right name but no pass
        // table would get past it.
        QVERIFY2(kPresets[i].passes && kPresets[i].passCount >= 1,
                 qPrintable(QStringLiteral("preset %1 has no passes").arg(i)));
    }
}

void CatalogueTest::presetNames()
{
    QSet<QString> seen;
    for (int i = 0; i < kPresetCount; ++i) {
        const char *name = kPresets[i].name;
        // The name is checked before it goes into the set. A null fails here, and text() keeps the
        // message readable in that case.
        QVERIFY2(isPresetName(name), qPrintable(QStringLiteral("preset %1 name \"%2\"").arg(i).arg(text(name))));
        QVERIFY2(!seen.contains(text(name)), qPrintable(QStringLiteral("duplicate preset name %1").arg(text(name))));
        seen.insert(text(name));
    }
    QCOMPARE(seen.size(), kPresetCount);
}

void CatalogueTest::pointersAndCounts()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    // A failed QVERIFY returns from the method, so the order matters: the counts and pointers are
    // checked first, and the loops further down can then index the tables.
    QVERIFY(preset.passCount >= 1);
    QVERIFY(preset.passes != nullptr);
    QVERIFY(preset.valueOverrideCount >= 0);
    // Compares two truth values, so both mismatches fail: a null pointer with a count of 3, and a
    // real table with a count of 0.
    QCOMPARE(preset.valueOverrides == nullptr, preset.valueOverrideCount == 0);
    QVERIFY(preset.extension != nullptr);
    QVERIFY2(std::strcmp(preset.extension, "glslp") == 0 || std::strcmp(preset.extension, "glsl") == 0,
             preset.extension);
    // -1 stands for no feedback pass. A preset of 4 passes may hold -1 to 3, and 4 is already out
    // of range.
    QVERIFY2(preset.feedbackPassIndex >= -1 && preset.feedbackPassIndex < preset.passCount,
             qPrintable(QString::number(preset.feedbackPassIndex)));

    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &pass = preset.passes[p];
        const QByteArray where = QByteArray("pass ") + QByteArray::number(p);
        // Only null is refused. An empty string stays valid here because the other tests read it
        // as "not set" for the alias, the extent alias and the constant-black id.
        QVERIFY2(pass.component && pass.alias && pass.constantBlackWhenZero && pass.extentAlias,
                 where + ": null text field");
        QVERIFY2(pass.paramCount >= 0, where.constData());
        QVERIFY2((pass.params == nullptr) == (pass.paramCount == 0), where + ": params pointer and count disagree");
    }
    for (int r = 0; r < preset.valueOverrideCount; ++r)
        QVERIFY2(preset.valueOverrides[r].id != nullptr, qPrintable(QStringLiteral("override %1").arg(r)));
}

void CatalogueTest::aliases()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    // The set is new for each preset, so two presets may use the same alias. Letter case counts,
    // which makes "Blur" and "blur" two different aliases.
    QSet<QString> seen;
    for (int p = 0; p < preset.passCount; ++p) {
        const char *alias = preset.passes[p].alias;
        // An empty alias means the pass has none, so several passes may leave it empty without
        // counting as duplicates.
        if (isEmptyText(alias))
            continue;
        QVERIFY2(isAliasName(alias), qPrintable(QStringLiteral("pass %1 alias \"%2\"").arg(p).arg(text(alias))));
        QVERIFY2(!seen.contains(text(alias)), qPrintable(QStringLiteral("alias %1 used twice").arg(text(alias))));
        seen.insert(text(alias));
    }
}

void CatalogueTest::extentAliases()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    for (int p = 0; p < preset.passCount; ++p) {
        const char *extentAlias = preset.passes[p].extentAlias;
        if (isEmptyText(extentAlias))
            continue;
        bool found = false;
        // The search stops before p, so a pass can't take its extent from itself or from a later
        // pass. For pass 0 the loop has nothing to look at, and a non-empty extent alias there
        // fails.
        for (int earlier = 0; earlier < p && !found; ++earlier)
            found = std::strcmp(preset.passes[earlier].alias, extentAlias) == 0;
        QVERIFY2(found, qPrintable(QStringLiteral("pass %1 takes its extent from \"%2\", no earlier pass has that alias")
                                       .arg(p)
                                       .arg(text(extentAlias))));
    }
}

void CatalogueTest::constantBlack()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &pass = preset.passes[p];
        const QString where = QStringLiteral("pass %1 (%2)").arg(p).arg(text(pass.component));
        // Without an id the related fields must keep their neutral values: sharing off and alpha
        // 1. This way a leftover setting with nothing to switch it is noticed.
        if (isEmptyText(pass.constantBlackWhenZero)) {
            QVERIFY2(!pass.shareConstantBlack, qPrintable(where + QStringLiteral(": shares a constant black without an id")));
            QVERIFY2(pass.constantBlackAlpha == 1.0f, qPrintable(where + QStringLiteral(": alpha without an id")));
            continue;
        }
        // The parameter may sit in the dictionary of another pass of the same preset; it need not
        // be listed by this one.
        QVERIFY2(findPresetParam(preset, pass.constantBlackWhenZero) != nullptr,
                 qPrintable(where + QStringLiteral(": \"%1\" is in no dictionary of the preset")
                                        .arg(text(pass.constantBlackWhenZero))));
        QVERIFY2(pass.shareConstantBlack, qPrintable(where + QStringLiteral(": shareConstantBlack not set")));
        QVERIFY2(pass.wrapMode == 1, qPrintable(where + QStringLiteral(": wrapMode %1").arg(pass.wrapMode)));
        // Comparing floats with == is sound here, since 0 and 1 are exactly representable. A value
        // such as 0.5 is rejected.
        QVERIFY2(pass.constantBlackAlpha == 0.0f || pass.constantBlackAlpha == 1.0f,
                 qPrintable(where + QStringLiteral(": alpha %1").arg(double(pass.constantBlackAlpha))));
    }
}

void CatalogueTest::valueOverrides()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    // Tuned values stand in for a retired .glslp file; a preset of another
    // extension has no such file, so its rows would never be read.
    QVERIFY2(preset.valueOverrideCount == 0 || passbake::hasLegacyFile(preset),
             qPrintable(QStringLiteral("value overrides on a preset of extension \"%1\"").arg(text(preset.extension))));
    QSet<QString> seen;
    for (int r = 0; r < preset.valueOverrideCount; ++r) {
        const ValueOverride &row = preset.valueOverrides[r];
        const QString id = text(row.id);
        // Ids must be unique within the preset's overrides, so a parameter can't be given two
        // tuned values.
        QVERIFY2(!seen.contains(id), qPrintable(QStringLiteral("override %1 listed twice").arg(id)));
        seen.insert(id);

        const ParamDecl *param = findPresetParam(preset, row.id);
        // Has to come before the range check, which reads the limits through this pointer.
        QVERIFY2(param, qPrintable(QStringLiteral("override %1 names no parameter of the preset").arg(id)));
        // Both limits are inclusive. For a parameter ranging from 0 to 1, a tuned value of 1
        // passes and 1.5 fails.
        QVERIFY2(row.value >= param->min && row.value <= param->max,
                 qPrintable(QStringLiteral("override %1 = %2 outside [%3, %4]")
                                .arg(id)
                                .arg(double(row.value))
                                .arg(double(param->min))
                                .arg(double(param->max))));
    }
    QCOMPARE(seen.size(), preset.valueOverrideCount);
}

void CatalogueTest::cacheByParametersPass()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &pass = preset.passes[p];
        // The three rules below bind only the passes that ask for this caching; others may use any
        // scale source and position.
        if (!pass.cacheByParameters)
            continue;
        const QString where = QStringLiteral("pass %1 (%2)").arg(p).arg(text(pass.component));
        QVERIFY2(pass.scaleSource == 2, qPrintable(where + QStringLiteral(": not Absolute")));
        // A pass fed its own previous output can change while its parameters stay the same, so the
        // parameters alone don't determine its result.
        QVERIFY2(!isFeedbackPass(preset, p), qPrintable(where + QStringLiteral(": is a feedback pass")));
        // In a preset of 5 passes the flag is allowed on passes 0 to 3, and a preset with a single
        // pass can't use it at all.
        QVERIFY2(p != preset.passCount - 1, qPrintable(where + QStringLiteral(": is the last pass")));
    }
}

void CatalogueTest::namesAndIds()
{
    QFETCH(int, index);
    const PresetDecl &preset = presetAt(index);

    for (int p = 0; p < preset.passCount; ++p) {
        const PassDecl &pass = preset.passes[p];
        QVERIFY2(isComponentName(pass.component),
                 qPrintable(QStringLiteral("pass %1 component \"%2\"").arg(p).arg(text(pass.component))));
        for (int r = 0; r < pass.paramCount; ++r) {
            QVERIFY2(isParameterId(pass.params[r].id),
                     qPrintable(QStringLiteral("pass %1 parameter \"%2\"").arg(p).arg(text(pass.params[r].id))));
            // An empty description is accepted, a null one is not: repeatedParameterRowsAgree()
            // hands descriptions to strcmp, which needs a real string.
            QVERIFY2(pass.params[r].description != nullptr,
                     qPrintable(QStringLiteral("pass %1 parameter %2 without description").arg(p).arg(r)));
        }
    }
}

void CatalogueTest::repeatedParameterRowsAgree()
{
    // Keyed by id over the whole catalogue, not per preset. Later rows are compared with the first
    // one seen, which is enough to show that all rows of an id agree.
    QMap<QString, const ParamDecl *> firstRow;
    QMap<QString, QString> firstSeenAt;
    int repeats = 0;
    for (int i = 0; i < kPresetCount; ++i) {
        const PresetDecl &preset = kPresets[i];
        for (int p = 0; p < preset.passCount; ++p) {
            const PassDecl &pass = preset.passes[p];
            for (int r = 0; r < pass.paramCount; ++r) {
                const ParamDecl &row = pass.params[r];
                const QString id = text(row.id);
                const QString where = QStringLiteral("%1 pass %2 row %3").arg(text(preset.name)).arg(p).arg(r);
                const ParamDecl *first = firstRow.value(id, nullptr);
                if (!first) {
                    firstRow.insert(id, &row);
                    firstSeenAt.insert(id, where);
                    continue;
                }
                // Passes that share a dictionary reach the very same row again. Skipping it keeps
                // such visits out of the repeats count, which would otherwise be above zero
                // without two separate rows having been compared.
                if (first == &row)
                    continue;
                ++repeats;
                const QString pair = id + QStringLiteral(": ") + firstSeenAt.value(id) + QStringLiteral(" vs ") + where;
                QVERIFY2(std::strcmp(first->description, row.description) == 0, qPrintable(pair + " description"));
                // The numbers are compared exactly, with no tolerance. Rows that should agree are
                // expected to hold identical values, so a tiny difference is a mismatch too.
                QVERIFY2(first->defaultValue == row.defaultValue, qPrintable(pair + " default"));
                QVERIFY2(first->min == row.min, qPrintable(pair + " min"));
                QVERIFY2(first->max == row.max, qPrintable(pair + " max"));
                QVERIFY2(first->step == row.step, qPrintable(pair + " step"));
            }
        }
    }
    // The catalogue does repeat rows between dictionaries; if none were found,
    // the walk above compared nothing.
    QVERIFY(repeats > 0);
}

void CatalogueTest::distinctTables()
{
    // Three lists, because the tables hold three different row types. Within a list, addTableRef()
    // finds both shared and overlapping tables.
    QList<TableRef> passTables;
    QList<TableRef> dictionaries;
    QList<TableRef> overrideTables;
    QString problem;
    for (int i = 0; i < kPresetCount; ++i) {
        const PresetDecl &preset = kPresets[i];
        const QString name = text(preset.name);
        QVERIFY2(addTableRef(passTables, preset.passes, preset.passCount, name, problem), qPrintable(problem));
        QVERIFY2(addTableRef(overrideTables, preset.valueOverrides, preset.valueOverrideCount, name, problem),
                 qPrintable(problem));
        for (int p = 0; p < preset.passCount; ++p) {
            const PassDecl &pass = preset.passes[p];
            QVERIFY2(addTableRef(dictionaries, pass.params, pass.paramCount,
                                 QStringLiteral("%1 pass %2").arg(name).arg(p), problem),
                     qPrintable(problem));
        }
    }
    // The totals count tables, not references: 13 presets reach 9 pass tables, so some presets
    // share one. Adding a table, or giving a preset its own copy of a shared one, changes these
    // numbers and they have to be updated with it.
    QCOMPARE(passTables.size(), 9);
    QCOMPARE(dictionaries.size(), 18);
    QCOMPARE(overrideTables.size(), 9);
}

// Runs without creating an application object. The class is defined in a .cpp file, so its moc
// output has to be included after it.
QTEST_APPLESS_MAIN(CatalogueTest)

#include "tst_catalogue.moc"
