/*
 * Runs passbake::cEscape over a table of strings and expects a backslash before each double quote
 * and backslash, with other characters, line feeds and non-ASCII text included, passed through as
 * they are.
 */
#include "WriterText.h"

#include <QTest>

class WriterTextTest : public QObject {
    Q_OBJECT

private slots:
    void cEscape_data();
    void cEscape();
};

void WriterTextTest::cEscape_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << QStringLiteral("crt-pvm") << QStringLiteral("crt-pvm");
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"") << QStringLiteral("say \\\"hi\\\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
    // Two characters become four. Escaping quotes first and backslashes in a second pass would
    // double the added backslash as well and give five.
    QTest::newRow("backslash then quote") << QStringLiteral("\\\"") << QStringLiteral("\\\\\\\"");
    QTest::newRow("two backslashes") << QStringLiteral("\\\\") << QStringLiteral("\\\\\\\\");
    QTest::newRow("quotes at both ends") << QStringLiteral("\"x\"") << QStringLiteral("\\\"x\\\"");
    QTest::newRow("line feed, tab, control")
        << QStringLiteral("one\ntwo\tthree\x01") << QStringLiteral("one\ntwo\tthree\x01");
    // The emoji takes two UTF-16 units, and both must come through together and unchanged.
    QTest::newRow("non-ASCII") << QString::fromUtf16(u"Gr\u00f6\u00dfe \u20ac \U0001F600")
                               << QString::fromUtf16(u"Gr\u00f6\u00dfe \u20ac \U0001F600");
    QTest::newRow("non-ASCII beside a quote and a backslash")
        << QString::fromUtf16(u"\U0001F600\"\u00e9\\") << QString::fromUtf16(u"\U0001F600\\\"\u00e9\\\\");
}

void WriterTextTest::cEscape()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(passbake::cEscape(input), expected);
}

QTEST_APPLESS_MAIN(WriterTextTest)
#include "tst_writertext.moc"
