/*
 * Tests how a component source is turned into facts: its declared inputs and parameters, the
 * parameter slots and members it reads through "pc", and the place of the first NUL or malformed
 * directive. A row's bytes go into an in-memory file, scanComponentSource() fills a fresh
 * ComponentSourceFacts from it, and the test compares the fields its table covers. The comment
 * stripper and the path helpers are tested directly as well. The tables build on one another:
 * stripping first, then single kinds of facts, then rows that mix them. The last test turns to the
 * disk and to facts left over from an earlier scan.
 */
#include "ComponentSourceScan.h"
#include "MemorySourceFiles.h"
#include "ShaderTree.h"
#include "SourceLines.h"
#include "TestSupport.h"

#include <QDir>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

using namespace passbake;

// Each row puts its exact bytes in the same component source of a tree held
// in memory and scans it as the run does; only the rows of sources that
// cannot be read use the disk.
class TestComponentSourceScan : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Shared by the rows of all tests that use memory. They write to the same path, so the rows
    // depend on a later addFile() there replacing the earlier bytes.
    MemorySourceFiles m_files;

    // Returns the path, so that the call can stand directly in the argument list of a scan or of
    // strippedLines().
    QString addSource(const QByteArray &content)
    {
        const QString path = QStringLiteral("shaders/vulkan/components/component.slang");
        m_files.addFile(path, content);
        return path;
    }

    // The code the scan reads member reads in, line by line.
    QStringList strippedLines(const QString &path)
    {
        QStringList lines;
        // One stripper serves the whole file because an open block comment carries over to the
        // next line. One made inside the callback would forget it and show the commented lines as
        // code.
        CommentStripper stripper;
        forEachSourceLine(m_files, path, [&](QStringView line, const InvalidBytes &) {
            const QStringView code = stripper.code(line);
            // Lines without code are left out of the list, so the expected lists hold code lines
            // only and line numbers cannot be read from them. What is kept is copied out of the
            // view, since the list outlives the callback.
            if (!code.isEmpty())
                lines.append(code.toString());
        });
        return lines;
    }

    // "index line:column" for each slot index's first read, by index.
    static QStringList places(const QMap<int, SourcePosition> &reads)
    {
        QStringList texts;
        for (auto read = reads.cbegin(); read != reads.cend(); ++read)
            texts.append(QStringLiteral("%1 %2:%3").arg(read.key()).arg(read.value().line).arg(read.value().column));
        return texts;
    }

private slots:
    // Runs once before the tests. If no temporary directory could be made, the failure here stops
    // the run before unreadable() tries to use it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void slangComponentPath_data();
    void slangComponentPath();
    void commentStripping_data();
    void commentStripping();
    void directives_data();
    void directives();
    void firstNul_data();
    void firstNul();
    void slotIndices_data();
    void slotIndices();
    void slotReadPlaces_data();
    void slotReadPlaces();
    void memberReads_data();
    void memberReads();
    void allFacts_data();
    void allFacts();
    void unreadable_data();
    void unreadable();
};

void TestComponentSourceScan::slangComponentPath_data()
{
    QTest::addColumn<QString>("shadersDir");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("expected");

    QTest::newRow("absolute") << QStringLiteral("/opt/app/shaders") << QStringLiteral("crt-pvm")
                              << QStringLiteral("/opt/app/shaders/vulkan/components/crt-pvm.slang");
    QTest::newRow("relative") << QStringLiteral("shaders") << QStringLiteral("rewind-noise")
                              << QStringLiteral("shaders/vulkan/components/rewind-noise.slang");
    // The slash is not doubled, and the result equals that of the same directory without it.
    QTest::newRow("trailing slash") << QStringLiteral("/opt/app/shaders/") << QStringLiteral("stock")
                                    << QStringLiteral("/opt/app/shaders/vulkan/components/stock.slang");
    // The root is the one directory whose own name ends in the slash, so it too must not give
    // "//vulkan".
    QTest::newRow("root") << QStringLiteral("/") << QStringLiteral("stock")
                          << QStringLiteral("/vulkan/components/stock.slang");
    // An empty directory must become "./vulkan", because a bare "/vulkan" would point at the file
    // system root.
    QTest::newRow("empty, the working directory") << QString() << QStringLiteral("stock")
                                                  << QStringLiteral("./vulkan/components/stock.slang");
}

void TestComponentSourceScan::slangComponentPath()
{
    QFETCH(QString, shadersDir);
    QFETCH(QString, component);
    QFETCH(QString, expected);
    QCOMPARE(passbake::slangComponentPath(shadersDir, component), expected);
    // The compiler builds its paths from the components directory found once.
    const QString componentsDir = passbake::componentsDirectory(shadersDir);
    QCOMPARE(passbake::slangSourcePath(componentsDir, component), expected);
    // Chops the six characters of ".slang" and adds ".frag", so "crt-pvm.slang" is expected as
    // "crt-pvm.frag" in the same directory.
    QCOMPARE(passbake::fragmentSourcePath(componentsDir, component),
             expected.chopped(int(qstrlen(".slang"))) + QStringLiteral(".frag"));
}

void TestComponentSourceScan::commentStripping_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("line comment keeps code and the space before it")
        << QByteArray("float a = 1.0; // pc.frameCount\n")
        << QStringList{QStringLiteral("float a = 1.0; ")};
    // The middle line gives no code and is dropped. On the closing line the two spaces after the
    // closer are kept, since kept code is not trimmed.
    QTest::newRow("block comment over several lines")
        << QByteArray("int a; /* opens\n  pc.frameCount here\n  closes */  int b;\nint c;\n")
        << QStringList{QStringLiteral("int a; "), QStringLiteral("  int b;"), QStringLiteral("int c;")};
    QTest::newRow("slash right after opener does not close")
        << QByteArray("/*/ still open\nint hidden;\n*/ int shown;\n")
        << QStringList{QStringLiteral(" int shown;")};
    QTest::newRow("one-line block comments join their neighbours")
        << QByteArray("pc/**/.frameCount\na/* x */b/* y */c // d\n")
        << QStringList{QStringLiteral("pc.frameCount"), QStringLiteral("abc ")};
    // One line may close a comment, hold code and open the next. Here " c " survives between the
    // two, and the state carried to the third line is "open" again.
    QTest::newRow("second block comment reopens on a closing line")
        << QByteArray("/* a\nb */ c /* d\ne */ f\n")
        << QStringList{QStringLiteral(" c "), QStringLiteral(" f")};
    // String literals are not recognised, so the two slashes of the address start a comment and
    // the rest of the line is lost, closing quote included.
    QTest::newRow("double slash inside a string cuts the line")
        << QByteArray("print(\"http://host\");\n")
        << QStringList{QStringLiteral("print(\"http:")};
    // The line is cut at the two slashes, before the slash and star behind them are looked at.
    // Otherwise a block comment would open and hide "int y;" as well.
    QTest::newRow("double slash wins over a following star")
        << QByteArray("//* line comment only\nint y;\n")
        << QStringList{QStringLiteral("int y;")};
    QTest::newRow("line comment marker inside a block comment")
        << QByteArray("/*// x */ y\n")
        << QStringList{QStringLiteral(" y")};
    // A line of nothing but white space counts as empty, also when the white space is what remains
    // around a removed comment. A line with code keeps its leading and trailing spaces.
    QTest::newRow("blank and comment-only lines dropped, kept line untrimmed")
        << QByteArray("\n    \n\t\n// only a comment\n/* only a block */\n  /* x */  \n  code;  \n")
        << QStringList{QStringLiteral("  code;  ")};
    QTest::newRow("opener at the very end of a line")
        << QByteArray("code /*\ncomment\n*/tail\n")
        << QStringList{QStringLiteral("code "), QStringLiteral("tail")};
    QTest::newRow("closer outside a comment is text")
        << QByteArray("a */ b\n")
        << QStringList{QStringLiteral("a */ b")};
    QTest::newRow("lone slash is text")
        << QByteArray("x = a / b;\nend /\n")
        << QStringList{QStringLiteral("x = a / b;"), QStringLiteral("end /")};
    // A comment still open at the end of the file is no error: the lines after the opener just
    // give no code.
    QTest::newRow("comment open at end of file")
        << QByteArray("a\n/* never closed\nb\n")
        << QStringList{QStringLiteral("a")};
    QTest::newRow("last line without terminator")
        << QByteArray("a;\nb;")
        << QStringList{QStringLiteral("a;"), QStringLiteral("b;")};
    QTest::newRow("CRLF line ends")
        << QByteArray("int a;\r\nint b; // c\r\n")
        << QStringList{QStringLiteral("int a;"), QStringLiteral("int b; ")};
    // Old Mac files end lines with a lone CR; the directive on the second
    // line must still be a line of its own.
    QTest::newRow("lone CR ends a line")
        << QByteArray("int a; /*\r*/int b;\rint c;\r\r\nint d;")
        << QStringList{QStringLiteral("int a; "), QStringLiteral("int b;"), QStringLiteral("int c;"),
                       QStringLiteral("int d;")};
    // The file is read in 64 KiB blocks; a line may span several.
    QTest::newRow("line longer than a read block")
        << QByteArray(65535, 'a') + "\r\nb;\n"
        << QStringList{QString(65535, QLatin1Char('a')), QStringLiteral("b;")};
    // The three bytes of the mark must go before the first line is looked at, or they would stand
    // in front of its code and of any directive there.
    QTest::newRow("byte-order mark is not part of the first line")
        << QByteArray("\xEF\xBB\xBFint a;\n")
        << QStringList{QStringLiteral("int a;")};
    QTest::newRow("UTF-8 text decoded")
        << QByteArray("float caf\xC3\xA9; // \xC3\xBC\n")
        << QStringList{QString::fromUtf8("float caf\xC3\xA9; ")};
}

void TestComponentSourceScan::commentStripping()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QCOMPARE(strippedLines(addSource(content)), expected);
}

// Directives are themselves comments to the shader language, so they have to be recognised in the
// raw line, before stripping removes them. Names that could be read are still expected beside a
// malformed directive, of which only the first is recorded.
void TestComponentSourceScan::directives_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("malformed"); // "line:column keyword" of the first malformed directive

    QTest::newRow("plain directives")
        << QByteArray("//! input Source_A\n//! param crt_gamma\nfloat4 main() {}\n")
        << QStringList{QStringLiteral("Source_A")} << QStringList{QStringLiteral("crt_gamma")} << "";
    // White space before the marker, a missing space after it and white space behind the name are
    // all accepted, and none of it ends up in the name.
    QTest::newRow("indentation, no space after marker, trailing space")
        << QByteArray("  //!input A1\n\t//!param p2  \n")
        << QStringList{QStringLiteral("A1")} << QStringList{QStringLiteral("p2")} << "";
    // Being inside a block comment does not disable a directive, in contrast to reads of "pc",
    // which do not count there.
    QTest::newRow("inside a block comment")
        << QByteArray("/*\n//! input Hidden\n//! param hp\n*/\n")
        << QStringList{QStringLiteral("Hidden")} << QStringList{QStringLiteral("hp")} << "";
    // A line that starts as a directive either is one or cannot be read.
    QTest::newRow("trailing comment or second word")
        << QByteArray("//! input A // note\n//! input A B\n//! param p // note\n//! param p q\n")
        << QStringList() << QStringList() << "1:1 input";
    // The second line is the first malformed one. Its marker stands after two spaces, hence column
    // 3. The bad lines after it leave the record as it is, and "ok" from the line before is kept.
    QTest::newRow("a list, a semicolon, a colon")
        << QByteArray("//! param ok\n  //! param a, b\n//! input x;\n//! input: y\n")
        << QStringList() << QStringList{QStringLiteral("ok")} << "2:3 param";
    QTest::newRow("keyword and no name")
        << QByteArray("//! input A\n//! param   \n//! input\n")
        << QStringList{QStringLiteral("A")} << QStringList() << "2:1 param";
    // The literal is split because a hexadecimal escape takes all the hex digits that follow:
    // "\x01A" in one piece would be a single character, not a control character and an A.
    QTest::newRow("a control character where white space belongs")
        << QByteArray("//! input\x01" "A\n") << QStringList() << QStringList() << "1:1 input";
    QTest::newRow("name with a non-ASCII letter")
        << QByteArray("//! input caf\xC3\xA9\n//! param \xC3\xA9t\xC3\xA9\n")
        << QStringList() << QStringList() << "1:1 input";
    QTest::newRow("keyword not in lower case is no directive")
        << QByteArray("//! INPUT A\n//! Input A\n//! PARAM p\n//! Param p\n")
        << QStringList() << QStringList() << "";
    // The keyword must end where white space or another character that cannot belong to a word
    // begins. "inputs" and "param_x" are other words, so these lines are ordinary comments and not
    // malformed directives.
    QTest::newRow("a longer keyword is no directive")
        << QByteArray("//! inputA\n//! paramp\n//! inputs A\n//! param_x p\n")
        << QStringList() << QStringList() << "";
    // Among these lines, the last has a control character before the marker. It is not white
    // space, so the marker no longer comes first on its line.
    QTest::newRow("not the directive marker or code before it")
        << QByteArray("// input A\n//!! input A\n/ /! param p\nx; //! param p\n\x01//! param p\n")
        << QStringList() << QStringList() << "";
    // The lists keep the order of first appearance and are not sorted, so parameters come out as
    // b, a, c, B. Upper and lower case differ, which makes "B" a name of its own beside "b".
    QTest::newRow("repeats listed once in first occurrence order")
        << QByteArray("//! param b\n//! input Y\n//! param a\n//! input X\n//! param b\n"
                      "//! param c\n//! input Y\n//! param a\n//! param B\n")
        << QStringList{QStringLiteral("Y"), QStringLiteral("X")}
        << QStringList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("B")} << "";
}

void TestComponentSourceScan::directives()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, params);
    QFETCH(QString, malformed);
    ComponentSourceFacts facts;
    QVERIFY(scanComponentSource(m_files, addSource(content), facts));
    QCOMPARE(facts.aliasInputs, inputs);
    QCOMPARE(facts.parameterIds, params);
    const MalformedDirective &found = facts.malformedDirective;
    // A row without a malformed directive expects "", and a null QString compares equal to an
    // empty one, so both sides agree.
    QCOMPARE(found.isEmpty() ? QString()
                             : QStringLiteral("%1:%2 %3").arg(found.where.line).arg(found.where.column).arg(found.keyword),
             malformed);
}

// A NUL makes the file no text; where the first one stands.
void TestComponentSourceScan::firstNul_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");

    // Lines and columns count from 1, which leaves 0 and 0 free to mean that there is no NUL.
    QTest::newRow("none") << QByteArray("//! param a\nfloat x;\n") << 0 << 0;
    QTest::newRow("in a comment after a two-byte character")
        << QByteArray("float x;\n// \xc3\xa4 \x00\x00\n\x00\n", 18) << 2 << 7;
    // Without a mark the bytes are not taken for UTF-16. The zero half of the first character is
    // then a NUL in its own right, at column 2.
    QTest::newRow("UTF-16 without a byte-order mark")
        << QByteArray("/\x00/\x00!\x00 \x00p\x00", 10) << 1 << 2;
    // The mark makes the decoder pair the bytes, so the zero halves belong to ordinary characters
    // and no NUL remains in the text.
    QTest::newRow("UTF-16 with its byte-order mark is text")
        << QByteArray("\xff\xfe/\x00/\x00!\x00", 8) << 0 << 0;
}

void TestComponentSourceScan::firstNul()
{
    QFETCH(QByteArray, content);
    QFETCH(int, line);
    QFETCH(int, column);
    ComponentSourceFacts facts;
    QVERIFY(scanComponentSource(m_files, addSource(content), facts));
    QCOMPARE(facts.firstNul.line, line);
    QCOMPARE(facts.firstNul.column, column);
}

// Indices follow the integer literals of the language: 010 is octal and means 8. One that does not
// fit an int must be reported and not cut down: 4294967305 is 2^32 + 9, which would turn into slot
// 9 if the upper bits were dropped. The reported place is where its "pc" begins.
void TestComponentSourceScan::slotIndices_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<QString>("unfit"); // "literal line:column" of the first index that fits no int

    QTest::newRow("white space around the dot and in the brackets")
        << QByteArray("float x = pc . params [ 3 ];\nfloat y = pc.params[\t4\t];\n") << QList<int>{3, 4} << "";
    // The integer literals of the shader language.
    QTest::newRow("octal") << QByteArray("float x = pc.params[007] + pc.params[010] + pc.params[0];\n")
                           << QList<int>{0, 7, 8} << "";
    // Either case of the x and of the digits is accepted. 0x7fffffff is 2147483647, the largest
    // value an int can hold.
    QTest::newRow("hexadecimal")
        << QByteArray("x = pc.params[0x9] + pc.params[0XA] + pc.params[0x0b] + pc.params[0x7fffffff];\n")
        << QList<int>{9, 10, 11, 2147483647} << "";
    // The suffixes are taken off before the value is read, and they do not change the base: 011L
    // is octal and gives 9.
    QTest::newRow("unsigned and long suffixes")
        << QByteArray("x = pc.params[1u] + pc.params[2U] + pc.params[3l] + pc.params[4UL] + pc.params[5lu]"
                      " + pc.params[6ull] + pc.params[7LLU] + pc.params[0x8u] + pc.params[011L];\n")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << "";
    QTest::newRow("largest int") << QByteArray("x = pc.params[2147483647];\n") << QList<int>{2147483647} << "";
    // Such a read lies beyond every pass's slots, and is never slot 0.
    QTest::newRow("index overflowing int")
        << QByteArray("x = pc.params[1];\ny = pc.params[2147483648] + pc.params[4294967305];\n") << QList<int>{1}
        << "2147483648 2:5";
    // This value exceeds 64 bits as well, so a wider integer type would not be enough to judge it.
    // The literal is kept as text and reported in full.
    QTest::newRow("index of 31 digits")
        << QByteArray("x = pc.params[1000000000000000000000000000000];\n") << QList<int>()
        << "1000000000000000000000000000000 1:5";
    // One more than the largest int, 2147483648. The report shows the literal as it was written,
    // not its decimal value.
    QTest::newRow("hexadecimal overflowing int") << QByteArray("x = pc.params[0x80000000];\n") << QList<int>()
                                                 << "0x80000000 1:5";
    // The leading zero makes it octal, where 8 is no digit. It is reported as unfit and not read
    // as slot 8.
    QTest::newRow("octal digit 8") << QByteArray("x = pc.params[08];\n") << QList<int>() << "08 1:5";
    // The spaces inside the brackets are not part of the reported literal.
    QTest::newRow("suffix twice") << QByteArray("x = pc.params[ 9uu ];\n") << QList<int>() << "9uu 1:5";
    // A long long suffix needs both letters in the same case: "ull" and "LLU" pass in the row of
    // suffixes, "lL" does not.
    QTest::newRow("long and long again") << QByteArray("x = pc.params[9lL];\n") << QList<int>() << "9lL 1:5";
    // These are not reported as unfit either. A name, a sum, a negative number, a fraction and
    // "0x" without digits are no integer literals at all, so they are passed over.
    QTest::newRow("index that is no literal")
        << QByteArray("float x = pc.params[i] + pc.params[i + 1] + pc.params[-1] + pc.params[1.5] + pc.params[0x];\n")
        << QList<int>() << "";
    QTest::newRow("reads in comments do not count")
        << QByteArray("// pc.params[1]\n/* pc.params[2]\npc.params[3] */\nfloat a = 0.0; // pc.params[5]\n")
        << QList<int>() << "";
    QTest::newRow("several reads on a line, one index twice")
        << QByteArray("float x = pc.params[2] * pc.params[0] + pc.params[2];\nfloat y = pc.params[0];\n")
        << QList<int>{0, 2} << "";
    // A failed match must not end the search of the line. The first has a name as its index and
    // "pcpc" is another object, yet the read of slot 3 behind them is still found.
    QTest::newRow("reads that fail before one that counts")
        << QByteArray("x = pc.params[i] + pcpc.params[1] + pc.params [ 3 ] + pc.params[;\n") << QList<int>{3} << "";
    QTest::newRow("other objects and members")
        << QByteArray("xpc.params[1]; pc_params[2]; pc.paramsX[3]; pc.Params[4]; PC.params[5];\n")
        << QList<int>() << "";
    // Stripping joins the pieces to "pc.params[6]" before the search, so comments around the dot
    // and inside the brackets do no harm.
    QTest::newRow("joined across empty block comments")
        << QByteArray("float x = pc/**/.params[/* slot */6];\n") << QList<int>{6} << "";
    QTest::newRow("split over two lines") << QByteArray("float x = pc.params\n[8];\n") << QList<int>() << "";
}

void TestComponentSourceScan::slotIndices()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, expected);
    QFETCH(QString, unfit);
    ComponentSourceFacts facts;
    QVERIFY(scanComponentSource(m_files, addSource(content), facts));
    // The keys of the map come sorted and without repeats, which is why the rows list indices in
    // rising order whatever the order in the source.
    QCOMPARE(facts.firstSlotReads.keys(), expected);
    QCOMPARE(facts.unfitSlotLiteral.isEmpty()
                 ? QString()
                 : QStringLiteral("%1 %2:%3")
                       .arg(facts.unfitSlotLiteral)
                       .arg(facts.unfitSlotRead.line)
                       .arg(facts.unfitSlotRead.column),
             unfit);
}

// Columns count the UTF-8 bytes of the line before the read's "pc", comments included.
void TestComponentSourceScan::slotReadPlaces_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected");

    // The characters take 2, 3 and 4 bytes, each followed by a space: 3 + 4 + 5 = 12 bytes, so the
    // first "pc" is at column 13. The read is 12 bytes long and a space follows, which puts the
    // second at 26.
    QTest::newRow("two, three and four byte characters before the reads")
        << QByteArray("\xc3\xa9 \xe2\x88\x91 \xf0\x9f\x98\x80 pc.params[1] pc.params[2];\n")
        << QStringList{QStringLiteral("1 1:13"), QStringLiteral("2 1:26")};
    QTest::newRow("an index read again keeps its first place")
        << QByteArray("x = pc.params[3];\ny = pc.params[3] + pc.params[4];\n")
        << QStringList{QStringLiteral("3 1:5"), QStringLiteral("4 2:20")};
    // The column refers to the line as written, not to the stripped code. The first comment takes
    // 6 bytes, giving 7. After 12 bytes of read and the 4 of the empty comment comes 23. The
    // commented read takes 18 more, and 23 + 12 + 18 gives 53.
    QTest::newRow("reads between block comments")
        << QByteArray("/*\xc3\xa4*/pc.params[1]/**/pc.params[2]/* pc.params[3] */pc.params[4];\n")
        << QStringList{QStringLiteral("1 1:7"), QStringLiteral("2 1:23"), QStringLiteral("4 1:53")};
    // The lone one reads as U+FFFD.
    QTest::newRow("lone and paired surrogates of a UTF-16 source")
        << QByteArrayLiteral("\xff\xfe" "\x00\xd8" "p\0c\0.\0p\0a\0r\0a\0m\0s\0[\0" "1\0]\0 \0"
                             "\x3d\xd8\x00\xde" "p\0c\0.\0p\0a\0r\0a\0m\0s\0[\0" "2\0]\0")
        << QStringList{QStringLiteral("1 1:4"), QStringLiteral("2 1:21")};
    QByteArray manyReads;
    QStringList manyPlaces;
    // Builds one long line in which each read is followed by a comment with a two-byte letter, so
    // bytes, characters and stripped code drift further apart with every step.
    for (int index = 0; index < 200; ++index) {
        // The place must be noted before the read is appended, while the size is still the number
        // of bytes in front of it. Read 0 with its comment takes 18 bytes, so read 1 is expected
        // at column 19.
        manyPlaces.append(QStringLiteral("%1 1:%2").arg(index).arg(manyReads.size() + 1));
        manyReads += "pc.params[" + QByteArray::number(index) + "]/*\xc3\xa9*/";
    }
    QTest::newRow("many reads on one line") << manyReads << manyPlaces;
}

void TestComponentSourceScan::slotReadPlaces()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    ComponentSourceFacts facts;
    QVERIFY(scanComponentSource(m_files, addSource(content), facts));
    QCOMPARE(places(facts.firstSlotReads), expected);
}

// The two flags are separate: a read of the one member must not set the other. Member names have
// to match whole and in the right case, and the object must be exactly "pc".
void TestComponentSourceScan::memberReads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("usesFrameCount");
    QTest::addColumn<bool>("readsHdr");

    QTest::newRow("frame count") << QByteArray("float t = float(pc.frameCount);\n") << true << false;
    // The frame direction sets the same flag as the frame count, so the flag alone does not tell
    // which of the two was read.
    QTest::newRow("frame direction") << QByteArray("int d = pc.frameDirection;\n") << true << false;
    QTest::newRow("hdr flag") << QByteArray("if (pc.hdrOutputActive != 0u) {}\n") << false << true;
    QTest::newRow("white space around the dot")
        << QByteArray("uint n = pc . frameCount;\nbool h = pc\t.\thdrOutputActive;\n") << true << true;
    QTest::newRow("read on a later line")
        << QByteArray("float a;\nfloat b;\nuint n = pc.frameCount + (pc.hdrOutputActive);\n") << true << true;
    QTest::newRow("longer member names")
        << QByteArray("a = pc.frameCountX; b = pc.frameDirection2; c = pc.hdrOutputActive_;\n") << false << false;
    QTest::newRow("object that only ends in pc")
        << QByteArray("a = xpc.frameCount; b = my_pc.hdrOutputActive;\n") << false << false;
    QTest::newRow("wrong case") << QByteArray("a = pc.FrameCount; b = pc.hdroutputactive;\n") << false << false;
    QTest::newRow("only in comments")
        << QByteArray("// pc.frameCount\nfloat a; // pc.hdrOutputActive\n/* pc.frameDirection\npc.hdrOutputActive */\n")
        << false << false;
    QTest::newRow("joined across empty block comments")
        << QByteArray("uint n = pc/**/.frameCount;\nbool h = pc./**/hdrOutputActive;\n") << true << true;
    // Reads are searched line by line, so one that a line break cuts at the dot is not found,
    // unlike one interrupted by an empty block comment.
    QTest::newRow("split over two lines")
        << QByteArray("uint n = pc.\nframeCount;\nbool h = pc\n.hdrOutputActive;\n") << false << false;
}

void TestComponentSourceScan::memberReads()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, usesFrameCount);
    QFETCH(bool, readsHdr);
    ComponentSourceFacts facts;
    QVERIFY(scanComponentSource(m_files, addSource(content), facts));
    QCOMPARE(facts.usesFrameCount, usesFrameCount);
    QCOMPARE(facts.readsHdrOutputActive, readsHdr);
}

// Rows that read and declare several things at once, with every fact of the
// scan checked, so that one kind of line cannot hide or change another's.
void TestComponentSourceScan::allFacts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QList<int>>("slotIndices");
    QTest::addColumn<bool>("usesFrameCount");
    QTest::addColumn<bool>("readsHdr");

    // Slot 1 is read before slot 0, yet the expected list is {0, 1} because the keys come sorted.
    // The hdr member is mentioned in a comment only, so its flag stays false.
    QTest::newRow("directives and reads")
        << QByteArray("//! input Original\n//! param gamma\n  //! param mask\nfloat a = pc.params[1];\n"
                      "uint f = pc.frameCount; // pc.hdrOutputActive\nfloat b = pc . params [ 0 ];\n")
        << QStringList{QStringLiteral("Original")} << QStringList{QStringLiteral("gamma"), QStringLiteral("mask")}
        << QList<int>{0, 1} << true << false;
    // Lines without a slash cannot open or close a comment, but whether they are code still
    // depends on the state carried into them. Slot 4 and the frame count must stay hidden, while
    // slot 2 after the closer counts.
    QTest::newRow("reads inside a block comment over lines without a slash")
        << QByteArray("/* begin\nfloat a = pc.params[4];\nuint f = pc.frameCount;\nend */ float b = pc.params[2];\n")
        << QStringList() << QStringList() << QList<int>{2} << false << false;
    QTest::newRow("a read joined across an empty comment")
        << QByteArray("float a = p/**/c.params[3];\nuint h = pc/**/.hdrOutputActive;\n")
        << QStringList() << QStringList() << QList<int>{3} << false << true;
    QTest::newRow("comment closed, then plain code")
        << QByteArray("/* a\n b */\nfloat x = 1.0;\nfloat y = pc.params[5];\n")
        << QStringList() << QStringList() << QList<int>{5} << false << false;
    // The lone CR ends the line after slot 0, so the comment opens on a line of its own and hides
    // slot 9 on the next.
    QTest::newRow("CRLF and a lone CR")
        << QByteArray("//! param a\r\nfloat a = pc.params[0];\r/* x\r\npc.params[9] */\r\n")
        << QStringList() << QStringList{QStringLiteral("a")} << QList<int>{0} << false << false;
    QTest::newRow("no slash and no pc anywhere")
        << QByteArray("float a = 1.0;\n\n\treturn a;\n")
        << QStringList() << QStringList() << QList<int>() << false << false;
    // After a slot read the next one is searched from where it ended; reads
    // of other members and a "pc" that reads nothing may come between.
    QTest::newRow("every member on one line, reads back to back")
        << QByteArray("x = pc.x + pc.params[2]pc.params[7] + pc + pc.frameDirection * pc.hdrOutputActive;")
        << QStringList() << QStringList() << QList<int>{2, 7} << true << true;
    // The text may end right after "pc", or a line may end between its two letters. Neither is a
    // read, and nothing is joined across the line end.
    QTest::newRow("pc at the end of lines and of the file")
        << QByteArray("float a = pc\n.params[1];\nbool h = p\nc.hdrOutputActive;\nuint n = pc")
        << QStringList() << QStringList() << QList<int>() << false << false;
    QTest::newRow("comment closed at the start and at the end of lines")
        << QByteArray("/* a\n*/float a = pc.params[1]; /* b\nc */\nuint n = pc.frameCount;\n")
        << QStringList() << QStringList() << QList<int>{1} << true << false;
    // Both rules at work in one comment: the directive in it counts, the slot read in it does not,
    // and the read after the closer does.
    QTest::newRow("directive inside a block comment beside a read")
        << QByteArray("/*\n//! param hidden\npc.params[3]\n*/ pc.params[4]\n")
        << QStringList() << QStringList{QStringLiteral("hidden")} << QList<int>{4} << false << false;
    QTest::newRow("non-ASCII text around reads")
        << QByteArray("float caf\xC3\xA9 = pc.params[1]; /* \xC3\xBC\xE2\x82\xAC */ uint n = pc.frameCount;"
                      " // \xF0\x9D\x84\x9E pc.hdrOutputActive\n")
        << QStringList() << QStringList() << QList<int>{1} << true << false;
}

void TestComponentSourceScan::allFacts()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, params);
    QFETCH(QList<int>, slotIndices);
    QFETCH(bool, usesFrameCount);
    QFETCH(bool, readsHdr);
    ComponentSourceFacts facts;
    QVERIFY(scanComponentSource(m_files, addSource(content), facts));
    QCOMPARE(facts.aliasInputs, inputs);
    QCOMPARE(facts.parameterIds, params);
    QCOMPARE(facts.firstSlotReads.keys(), slotIndices);
    QCOMPARE(facts.usesFrameCount, usesFrameCount);
    QCOMPARE(facts.readsHdrOutputActive, readsHdr);
}

// A source that cannot be read fails the scan; an empty one is read to its
// end. Either way, facts left from an earlier scan are gone.
void TestComponentSourceScan::unreadable_data()
{
    testsupport::addUnreadablePathRows();
}

// Fills the facts with leftovers before the scan and expects them gone afterwards, whether the
// scan succeeds or fails. A caller that uses one object for several sources would otherwise see
// facts of the source before.
void TestComponentSourceScan::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(bool, readToTheEnd);
    const QString path = testsupport::unreadablePath(m_dir.path(), kind);
    // An empty path would mean that the case could not be set up, so the row fails here and the
    // scan is not blamed for it.
    QVERIFY(!path.isEmpty());
    ComponentSourceFacts facts;
    facts.aliasInputs = {QStringLiteral("A")};
    facts.parameterIds = {QStringLiteral("b")};
    facts.usesFrameCount = facts.readsHdrOutputActive = true;
    facts.firstSlotReads.insert(1, {1, 1});
    facts.unfitSlotLiteral = QStringLiteral("08");
    facts.firstNul = facts.malformedDirective.where = SourcePosition{1, 1};
    // Reads through the disk and not through m_files, since the cases are real paths below m_dir.
    // The result must be true just for the kinds that can be read to their end.
    QCOMPARE(scanComponentSource(testsupport::disk(), path, facts), readToTheEnd);
    QCOMPARE(facts.aliasInputs, QStringList());
    QCOMPARE(facts.parameterIds, QStringList());
    QVERIFY(!facts.usesFrameCount);
    QVERIFY(!facts.readsHdrOutputActive);
    QVERIFY(facts.firstSlotReads.isEmpty());
    QVERIFY(facts.unfitSlotLiteral.isEmpty());
    QCOMPARE(facts.firstNul.line, 0);
    QVERIFY(facts.malformedDirective.isEmpty());
}

// No application object is created, so code tested here must not depend on one, for instance by
// needing an event loop.
QTEST_APPLESS_MAIN(TestComponentSourceScan)

#include "tst_componentsourcescan.moc"
