/*
 * Checks how the text of a .glslp preset becomes a set of facts: the items of its parameters line,
 * the quoted numbers by key, the places of notable value lines and the first NUL byte. A data slot
 * supplies the rows, and its namesake usually passes each row's bytes through read(), which fills
 * a LegacyPresetFacts, and compares one part of the result. The range search runs on the low and
 * high lists that valueLines() checks. Path building needs no file, and unreadable() bypasses
 * read() to work in the temporary directory that initTestCase() has verified.
 */
#include "LegacyPresetFile.h"
#include "MemorySourceFiles.h"
#include "ShaderTree.h"
#include "TestSupport.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace passbake;

using ValueMap = QMap<QString, float>;

// Each row puts its exact bytes in the same .glslp file of a tree held in
// memory and reads it as the run does; only the rows of files that cannot be
// read use the disk.
class TestLegacyPresetFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Shared by the rows of all tests that go through read(). They use one path, so each row
    // depends on addFile() replacing the content left by the row before.
    MemorySourceFiles m_files;

    // The facts of a .glslp file that holds content, and whether it was read to its end.
    LegacyPresetFacts read(const QByteArray &content, bool &readToTheEnd)
    {
        const QString path = QStringLiteral("shaders/preset.glslp");
        m_files.addFile(path, content);
        LegacyPresetFacts facts;
        // The outcome goes out through the reference because the return value carries the facts.
        // Callers check both, so a read that stops early cannot pass on facts that happen to
        // match.
        readToTheEnd = readLegacyPresetFile(m_files, path, facts);
        return facts;
    }

    // "key=value" pairs in key order, so a mismatch shows which entry differs.
    static QString describe(const ValueMap &map)
    {
        QStringList parts;
        // QMap iterates in ascending key order, so equal maps give equal texts. Nine significant
        // digits are enough to tell any two different finite floats apart.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << it.key() + QLatin1Char('=') + QString::number(double(it.value()), 'g', 9);
        return parts.join(QLatin1Char(' '));
    }

private slots:
    // Qt Test runs this before the other slots and skips them all if it fails, so unreadable() can
    // build paths in m_dir without checking it again.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Qt Test pairs the slots by name: the one ending in _data fills the table, then its namesake
    // runs once per row. Renaming one without the other leaves the test without its rows.
    void legacyPresetPath_data();
    void legacyPresetPath();
    void parameterList_data();
    void parameterList();
    void valueOverrides_data();
    void valueOverrides();
    void valueLines_data();
    void valueLines();
    void firstValueOutside_data();
    void firstValueOutside();
    void firstNul_data();
    void firstNul();
    void unreadable_data();
    void unreadable();
};

void TestLegacyPresetFile::legacyPresetPath_data()
{
    // QFETCH looks columns up by these names and checks their types at run time, so a change here
    // must be matched in the test slot.
    QTest::addColumn<QString>("shadersDir");
    QTest::addColumn<QString>("presetName");
    QTest::addColumn<QString>("expected");

    QTest::newRow("absolute") << QStringLiteral("/opt/app/shaders") << QStringLiteral("crt-pvm")
                              << QStringLiteral("/opt/app/shaders/crt-pvm.glslp");
    QTest::newRow("relative") << QStringLiteral("shaders") << QStringLiteral("rewind")
                              << QStringLiteral("shaders/rewind.glslp");
    // The slash already there must not be doubled: the expected path has a single one before the
    // file name.
    QTest::newRow("trailing slash") << QStringLiteral("/opt/app/shaders/") << QStringLiteral("gba-lcd")
                                    << QStringLiteral("/opt/app/shaders/gba-lcd.glslp");
}

void TestLegacyPresetFile::legacyPresetPath()
{
    QFETCH(QString, shadersDir);
    QFETCH(QString, presetName);
    QFETCH(QString, expected);
    // The qualification is needed: inside this class the plain name finds the test slot, which
    // hides the namespace function.
    QCOMPARE(passbake::legacyPresetPath(shadersDir, presetName), expected);
}

void TestLegacyPresetFile::parameterList_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("plain list")
        << QByteArray("shaders = \"2\"\nparameters = \"crt_gamma;mask_strength;scan_lines\"\n")
        << QStringList{QStringLiteral("crt_gamma"), QStringLiteral("mask_strength"), QStringLiteral("scan_lines")};
    QTest::newRow("indentation, tabs, no spaces, trailing comment")
        << QByteArray("\t parameters\t=\"a;b\" # tuned by hand\n")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The first line wins here, whereas for value overrides a later line replaces an earlier one.
    QTest::newRow("only the first parameters line")
        << QByteArray("parameters = \"a;b\"\nparameters = \"c\"\n")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Looking on for the first list with items would wrongly give "a".
    QTest::newRow("an empty first list still ends the search")
        << QByteArray("parameters = \"\"\nparameters = \"a\"\n") << QStringList();
    QTest::newRow("white space stays part of the items")
        << QByteArray("parameters = \"a; b ;c\"\n")
        << QStringList{QStringLiteral("a"), QStringLiteral(" b "), QStringLiteral("c")};
    // Splitting ";a;;b;" at the separators gives five pieces, three of them empty; the empty ones
    // are dropped and a and b keep their order.
    QTest::newRow("leading, doubled and trailing separators")
        << QByteArray("parameters = \";a;;b;\"\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("separators only") << QByteArray("parameters = \";;\"\n") << QStringList();
    QTest::newRow("commented-out line is skipped")
        << QByteArray("#parameters = \"a;b\"\n# parameters = \"c\"\nparameters = \"d\"\n")
        << QStringList{QStringLiteral("d")};
    QTest::newRow("commented-out line only") << QByteArray("#parameters = \"a;b\"\n") << QStringList();
    QTest::newRow("key not in lower case")
        << QByteArray("Parameters = \"a\"\nPARAMETERS = \"b\"\n") << QStringList();
    // The key must match as a whole: one of these ends in "parameters" and the other starts with
    // it.
    QTest::newRow("longer keys")
        << QByteArray("myparameters = \"a\"\nparameters2 = \"b\"\n") << QStringList();
    QTest::newRow("unquoted list") << QByteArray("parameters = a;b\n") << QStringList();
    // A match running to the last quote of the line would give a, b"c and d instead of a and b.
    QTest::newRow("quoted list ends at the next quote")
        << QByteArray("parameters = \"a;b\"c;d\"\n") << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The mark stands directly before the key, so unless it is skipped the first line would not be
    // recognised. The carriage return after the closing quote must not matter either.
    QTest::newRow("byte-order mark and CRLF")
        << QByteArray("\xEF\xBB\xBFparameters = \"a;b\"\r\n")
        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // The bytes C3 A9 are one character in UTF-8; decoding them byte by byte would give two.
    QTest::newRow("UTF-8 items")
        << QByteArray("parameters = \"caf\xC3\xA9;x\"\n")
        << QStringList{QString::fromUtf8("caf\xC3\xA9"), QStringLiteral("x")};
}

void TestLegacyPresetFile::parameterList()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    bool readToTheEnd = false;
    QCOMPARE(read(content, readToTheEnd).parameterList, expected);
    QVERIFY(readToTheEnd);
}

void TestLegacyPresetFile::valueOverrides_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<ValueMap>("expected");

    QTest::newRow("plain values, any key")
        << QByteArray("shaders = \"2\"\ncrt_gamma = \"2.5\"\nmask = \"-0.75\"\n")
        << ValueMap{{QStringLiteral("shaders"), 2.0f},
                    {QStringLiteral("crt_gamma"), 2.5f},
                    {QStringLiteral("mask"), -0.75f}};
    QTest::newRow("indentation, tabs, no spaces")
        << QByteArray("\t a\t=\t\"1\"\nb=\"2\"\n")
        << ValueMap{{QStringLiteral("a"), 1.0f}, {QStringLiteral("b"), 2.0f}};
    QTest::newRow("exponent, sign and bare fraction")
        << QByteArray("a = \"2.5e-1\"\nb = \"+.5\"\nc = \"1E2\"\n")
        << ValueMap{{QStringLiteral("a"), 0.25f}, {QStringLiteral("b"), 0.5f}, {QStringLiteral("c"), 100.0f}};
    QTest::newRow("bare fraction without a sign")
        << QByteArray("a = \".5\"\n") << ValueMap{{QStringLiteral("a"), 0.5f}};
    // Blanks after the opening quote and a number ending in its decimal point are accepted, while
    // the path and the word "false" leave no entry at all.
    QTest::newRow("negative bare fraction after blanks, among names and paths")
        << QByteArray("shader0 = \"glsl/stock.glsl\"\na = \" -.5\"\nfilter = \"false\"\nb = \"\t\t7.\"\n")
        << ValueMap{{QStringLiteral("a"), -0.5f}, {QStringLiteral("b"), 7.0f}};
    QTest::newRow("unquoted value ignored") << QByteArray("a = 1.5\n") << ValueMap();
    QTest::newRow("comment after the closing quote")
        << QByteArray("a = \"0.25\" # tuned\n") << ValueMap{{QStringLiteral("a"), 0.25f}};
    QTest::newRow("later line wins")
        << QByteArray("a = \"1\"\nb = \"3\"\na = \"2\"\n")
        << ValueMap{{QStringLiteral("a"), 2.0f}, {QStringLiteral("b"), 3.0f}};
    // Neither "oops" nor the empty value replaces or removes the 1 already stored; only a later
    // readable number does.
    QTest::newRow("later line that is no number keeps the earlier value")
        << QByteArray("a = \"1\"\na = \"oops\"\na = \"\"\n") << ValueMap{{QStringLiteral("a"), 1.0f}};
    QTest::newRow("spaces inside the quotes")
        << QByteArray("a = \"  3.5  \"\nb = \"\t4\"\n")
        << ValueMap{{QStringLiteral("a"), 3.5f}, {QStringLiteral("b"), 4.0f}};
    QTest::newRow("unit after the number") << QByteArray("a = \"1.5px\"\n") << ValueMap();
    QTest::newRow("not a C-locale number")
        << QByteArray("a = \"0x10\"\nb = \"1,5\"\nc = \"1 000\"\n") << ValueMap();
    QTest::newRow("empty value") << QByteArray("a = \"\"\n") << ValueMap();
    QTest::newRow("keys differ by case")
        << QByteArray("Gamma = \"1\"\ngamma = \"2\"\n")
        << ValueMap{{QStringLiteral("Gamma"), 1.0f}, {QStringLiteral("gamma"), 2.0f}};
    // The largest finite float is about 3.4028e38, so 3.4e38 fits while 1e39 overflows on either
    // side and is left out, not clamped.
    QTest::newRow("out of float range")
        << QByteArray("a = \"1e39\"\nb = \"-1e39\"\nc = \"3.4e38\"\n")
        << ValueMap{{QStringLiteral("c"), 3.4e38f}};
    // Infinities and NaN would reach the generated header as invalid literals.
    QTest::newRow("non-finite values ignored")
        << QByteArray("a = \"inf\"\nb = \"-inf\"\nc = \"nan\"\nd = \"NaN\"\ne = \"infinity\"\n"
                      "f = \"INF\"\ng = \"1\"\ng = \"nan\"\nh = \"2\"\n")
        << ValueMap{{QStringLiteral("g"), 1.0f}, {QStringLiteral("h"), 2.0f}};
    QTest::newRow("parameters line adds nothing")
        << QByteArray("parameters = \"a;b\"\na = \"0.5\"\n") << ValueMap{{QStringLiteral("a"), 0.5f}};
    // A hyphen and a dot are not word characters, so "crt-gamma" and "c.d" are no keys, and no
    // part of them such as "gamma" or "d" may be taken as one.
    QTest::newRow("commented-out line and non-word key")
        << QByteArray("# a = \"1\"\n#b = \"2\"\ncrt-gamma = \"3\"\nc.d = \"4\"\n") << ValueMap();
    // The literal is split because a hex escape takes every hex digit that follows: joined up, the
    // "a" would become part of the last escape.
    QTest::newRow("byte-order mark and CRLF")
        << QByteArray("\xEF\xBB\xBF" "a = \"1\"\r\nb = \"2\"\r\n")
        << ValueMap{{QStringLiteral("a"), 1.0f}, {QStringLiteral("b"), 2.0f}};
}

void TestLegacyPresetFile::valueOverrides()
{
    QFETCH(QByteArray, content);
    // QFETCH is a macro with two arguments, so the comma in the full map type would split it; the
    // alias has none.
    QFETCH(ValueMap, expected);
    bool readToTheEnd = false;
    const ValueMap actual = read(content, readToTheEnd).valueOverrides;
    QVERIFY(readToTheEnd);
    // A failed QCOMPARE leaves the test at once, so the readable text is compared before the maps
    // themselves.
    QCOMPARE(describe(actual), describe(expected));
    QCOMPARE(actual, expected);
}

// What "line:column written" a value line of the key gives; empty for none.
static QString placeAndText(const ValueLine &line)
{
    if (line.where.line == 0)
        return QString();
    return QString::number(line.where.line) + QLatin1Char(':') + QString::number(line.where.column) + QLatin1Char(' ')
        + line.written;
}

static QString placesAndTexts(const QList<ValueLine> &lines)
{
    QStringList described;
    for (const ValueLine &line : lines)
        described.append(placeAndText(line));
    return described.join(QStringLiteral(", "));
}

// Every "key = value" line of a key counts, quoted or not: the first whose
// value is no finite float in double quotes, and of those that are, each
// lower than every one before it and each higher than every one before it.
void TestLegacyPresetFile::valueLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("firstUnreadable");
    QTest::addColumn<QString>("lowerThanBefore");
    QTest::addColumn<QString>("higherThanBefore");

    // With nothing before it, the first number is both a low and a high and so stands in both
    // lists. Column 5 is its opening quote, after the key, a blank, the equals sign and a blank.
    QTest::newRow("one number") << QByteArray("a = \"0.5\"\n") << "a" << "" << "1:5 \"0.5\"" << "1:5 \"0.5\"";
    // The 2 opens both lists, -1 is below it and joins the lows, and 7 is above it and joins the
    // highs. The comment is not part of the written text, but the blanks inside the quotes are.
    QTest::newRow("lowest and highest of three")
        << QByteArray("a = \"2\"\n  a=\"-1\" # low\na = \" 7 \"\n") << "a" << ""
        << "1:5 \"2\", 2:5 \"-1\"" << "1:5 \"2\", 3:5 \" 7 \"";
    // Comparison is strict and by value: 1.0 equals 1, -0 equals 0, and the final 2 lies between
    // the low 0 and the high 3, so none of these is listed.
    QTest::newRow("a value equal to a low or high is neither")
        << QByteArray("a = \"1\"\na = \"1.0\"\na = \"0\"\na = \"-0\"\na = \"3\"\na = \"2\"\n") << "a" << ""
        << "1:5 \"1\", 3:5 \"0\"" << "1:5 \"1\", 5:5 \"3\"";
    QTest::newRow("unquoted number") << QByteArray("a = 4\n") << "a" << "1:5 4" << "" << "";
    QTest::newRow("single quotes") << QByteArray("a = '4'\n") << "a" << "1:5 '4'" << "" << "";
    // The blank at the end of the line is cut from the written text, while the lone opening quote
    // stays.
    QTest::newRow("no closing quote") << QByteArray("a = \"4 \n") << "a" << "1:5 \"4" << "" << "";
    QTest::newRow("decimal comma") << QByteArray("a = \"4,5\"\n") << "a" << "1:5 \"4,5\"" << "" << "";
    QTest::newRow("float suffix") << QByteArray("a = \"5.0f\"\n") << "a" << "1:5 \"5.0f\"" << "" << "";
    QTest::newRow("hexadecimal") << QByteArray("a = \"0x10\"\n") << "a" << "1:5 \"0x10\"" << "" << "";
    QTest::newRow("beyond float") << QByteArray("a = \"1e39\"\n") << "a" << "1:5 \"1e39\"" << "" << "";
    QTest::newRow("not finite") << QByteArray("a = \"inf\"\na = \"nan\"\n") << "a" << "1:5 \"inf\"" << "" << "";
    QTest::newRow("empty") << QByteArray("a=\"\"\n") << "a" << "1:3 \"\"" << "" << "";
    QTest::newRow("first unreadable is kept beside the numbers")
        << QByteArray("a = \"1\"\na = x\na = \"y\"\n") << "a" << "2:5 x" << "1:5 \"1\"" << "1:5 \"1\"";
    // A tab counts as one column, which puts the quote at column 5. The first line has another,
    // non-ASCII key and must not count for "a".
    QTest::newRow("tabs around the equals sign")
        << QByteArray("\xc3\xa4 = \"1\"\na\t=\t\"3\"\n") << "a" << "" << "2:5 \"3\"" << "2:5 \"3\"";
    QTest::newRow("a comment line is no value line") << QByteArray("# a = 4\n") << "a" << "" << "" << "";
    // A no-break space is no white space to the patterns: it stays part of the
    // value, before it or after it, as the line holds it.
    QTest::newRow("no-break space before a quoted number")
        << QByteArray("a =\xc2\xa0\"4\"\n") << "a" << QString::fromUtf8("1:4 \xc2\xa0\"4\"") << "" << "";
    QTest::newRow("no-break space after an unquoted number, tab after that")
        << QByteArray("a = 4\xc2\xa0\t\n") << "a" << QString::fromUtf8("1:5 4\xc2\xa0") << "" << "";
}

void TestLegacyPresetFile::valueLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, key);
    QFETCH(QString, firstUnreadable);
    QFETCH(QString, lowerThanBefore);
    QFETCH(QString, higherThanBefore);
    bool readToTheEnd = false;
    const LegacyPresetFacts facts = read(content, readToTheEnd);
    QVERIFY(readToTheEnd);
    // For a key that is not in the map, value() gives a default-made entry, whose texts are all
    // empty; the check of contains() below tells that case apart.
    const KeyValueLines lines = facts.valueLines.value(key);
    QCOMPARE(placeAndText(lines.firstUnreadable), firstUnreadable);
    QCOMPARE(placesAndTexts(lines.lowerThanBefore), lowerThanBefore);
    QCOMPARE(placesAndTexts(lines.higherThanBefore), higherThanBefore);
    // The highs need no mention: the first readable number of a key also enters the lows, so both
    // texts are empty only when the key has no value line.
    QCOMPARE(facts.valueLines.contains(key), !(firstUnreadable + lowerThanBefore).isEmpty());
}

// The first line of a key, in the order of the file, whose value lies outside
// a range, whichever side it lies on and whatever lies further out later.
void TestLegacyPresetFile::firstValueOutside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("outside"); // "line:column written", empty for none

    QTest::newRow("every value within") << QByteArray("a = \"0\"\na = \"10\"\na = \"5\"\n") << "";
    QTest::newRow("two above, the first named")
        << QByteArray("a = \"11\"\na = \"12\"\n") << "1:5 \"11\"";
    QTest::newRow("two above, the lower first")
        << QByteArray("a = \"5\"\na = \"11\"\na = \"12\"\n") << "2:5 \"11\"";
    QTest::newRow("two above, the higher first")
        << QByteArray("a = \"12\"\na = \"11\"\n") << "1:5 \"12\"";
    QTest::newRow("two below, the higher first")
        << QByteArray("a = \"-1\"\na = \"-2\"\n") << "1:5 \"-1\"";
    // The candidates come from both lists, -1 from the lows and 11 from the highs; the one on the
    // earlier line is the answer.
    QTest::newRow("below before above")
        << QByteArray("a = \"5\"\na = \"-1\"\na = \"11\"\n") << "2:5 \"-1\"";
    QTest::newRow("above before below")
        << QByteArray("a = \"5\"\na = \"11\"\na = \"-1\"\n") << "2:5 \"11\"";
    // The lows are 5, 3, -1 and -7. Being a new low is not enough, so 3 is passed over and -1 is
    // the first below 0.
    QTest::newRow("a lower value within the range before one below it")
        << QByteArray("a = \"5\"\na = \"3\"\na = \"-1\"\na = \"-7\"\n") << "3:5 \"-1\"";
    // The test uses the range 0 to 10 with both ends included, and -0 compares equal to 0.
    QTest::newRow("the ends of the range are within")
        << QByteArray("a = \"10\"\na = \"0\"\na = \"-0\"\n") << "";
}

void TestLegacyPresetFile::firstValueOutside()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, outside);
    bool readToTheEnd = false;
    const LegacyPresetFacts facts = read(content, readToTheEnd);
    QVERIFY(readToTheEnd);
    const ValueLine *found = passbake::firstValueOutside(facts.valueLines.value(QStringLiteral("a")), 0.0f, 10.0f);
    QCOMPARE(found ? placeAndText(*found) : QString(), outside);
}

// A NUL makes the file no text; where the first one stands.
void TestLegacyPresetFile::firstNul_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    QTest::newRow("none") << QByteArray("a = \"1\"\n") << 0 << 0;
    QTest::newRow("in a value") << QByteArray("a = \"1\"\nb = \"2\x00\"\n\x00\n", 18) << 2 << 7;
    QTest::newRow("UTF-16 without a byte-order mark") << QByteArray("a\x00 \x00=\x00", 6) << 1 << 2;
}

void TestLegacyPresetFile::firstNul()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(int, column);
    bool readToTheEnd = false;
    const LegacyPresetFacts facts = read(content, readToTheEnd);
    // A NUL does not make the read fail: it is reported only through firstNul, so a caller has to
    // look at that as well.
    QVERIFY(readToTheEnd);
    QCOMPARE(facts.firstNul.line, line);
    QCOMPARE(facts.firstNul.column, column);
}

// A file that cannot be read fails; an empty one is read to its end.
void TestLegacyPresetFile::unreadable_data()
{
    testsupport::addUnreadablePathRows();
}

void TestLegacyPresetFile::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(bool, readToTheEnd);
    const QString path = testsupport::unreadablePath(m_dir.path(), kind);
    QVERIFY(!path.isEmpty());
    // Facts left from an earlier read are gone.
    LegacyPresetFacts facts;
    facts.parameterList = QStringList{QStringLiteral("a")};
    facts.valueOverrides.insert(QStringLiteral("a"), 1.0f);
    // Even an entry without any lines leaves the key in the map, so isEmpty() below notices if it
    // is not removed.
    facts.valueLines.insert(QStringLiteral("a"), KeyValueLines{});
    facts.firstNul = SourcePosition{1, 1};
    // The facts must come out empty whether the read fails or succeeds on an empty file, so the
    // checks below do not depend on the row.
    QCOMPARE(readLegacyPresetFile(testsupport::disk(), path, facts), readToTheEnd);
    QCOMPARE(facts.parameterList, QStringList());
    QCOMPARE(describe(facts.valueOverrides), QString());
    QVERIFY(facts.valueLines.isEmpty());
    QCOMPARE(facts.firstNul.line, 0);
}

// No application object is created, as nothing here needs an event loop. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestLegacyPresetFile)

#include "tst_legacypresetfile.moc"
