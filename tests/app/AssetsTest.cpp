// The embedded pictures, pointers and icons, and the help document beside them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace {

// Each resource is read through a QImageReader, so the test checks both the format the reader
// reports for it and the size it decodes to; a failed read prints the reader's own error string.
TEST(Assets, EveryResourceLoadsAtItsExactSize)
{
    const struct {
        const char* path;
        QSize size;
        const char* format;
    } cases[] = {
        {":/skins/menu_air.jpg", {800, 500}, "jpeg"},  {":/skins/menu_terre.jpg", {800, 500}, "jpeg"},
        {":/skins/panel_air.jpg", {400, 400}, "jpeg"}, {":/skins/panel_terre.jpg", {400, 400}, "jpeg"},
        {":/skins/about_air.jpg", {314, 236}, "jpeg"}, {":/skins/about_terre.jpg", {314, 236}, "jpeg"},
        {":/cursors/hand.png", {32, 32}, "png"},       {":/cursors/blank.png", {32, 32}, "png"},
        {":/icons/kelvo_16.png", {16, 16}, "png"},     {":/icons/kelvo_24.png", {24, 24}, "png"},
        {":/icons/kelvo_32.png", {32, 32}, "png"},     {":/icons/kelvo_48.png", {48, 48}, "png"},
        {":/icons/kelvo_64.png", {64, 64}, "png"},     {":/icons/kelvo_128.png", {128, 128}, "png"},
        {":/icons/kelvo_256.png", {256, 256}, "png"},
    };
    for (const auto& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.path;
        const QImage image = reader.read();
        // ASSERT inside the loop ends the whole test at the first resource that will not decode,
        // since the size check after it would mean nothing for a null image.
        ASSERT_FALSE(image.isNull()) << c.path << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), c.size) << c.path;
    }
}

TEST(Assets, HandPointerIsTwoColoursWithItsTipAtTheHotSpot)
{
    // Converting to ARGB32 first makes pixel() give alpha in the top byte and colour in the low 24
    // bits, whatever the stored format, so qAlpha and the 0xFFFFFF mask below read every pixel the
    // same way.
    const QImage hand = QImage(QStringLiteral(":/cursors/hand.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(hand.size(), QSize(32, 32));
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(hand.pixel(corner)), 0) << corner.x() << "," << corner.y();

    // Holds the colour part of every fully opaque pixel. Comparing the whole set with {black,
    // white} fails if either colour is absent, not only if a third one appears.
    QSet<QRgb> opaque;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = hand.pixel(x, y);
            // Only alpha 0 or 255 passes: a two-colour pointer has no partly transparent edge.
            EXPECT_TRUE(qAlpha(p) == 0 || qAlpha(p) == 255) << "half-transparent pixel at " << x << "," << y;
            if (qAlpha(p) == 255)
                opaque.insert(p & 0xFFFFFF);
        }
    EXPECT_EQ(opaque, (QSet<QRgb>{0x000000, 0xFFFFFF}));

    // The hot spot (10, 5) is the first white pixel under the black fingertip,
    // and nothing of the hand lies above the fingertip.
    EXPECT_EQ(hand.pixel(10, 5), qRgba(255, 255, 255, 255));
    // The black pixel straight above the hot spot is the fingertip itself.
    EXPECT_EQ(hand.pixel(10, 4), qRgba(0, 0, 0, 255));
    // Rows 0 to 3 must be wholly transparent across all 32 columns.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 32; ++x)
            EXPECT_EQ(qAlpha(hand.pixel(x, y)), 0) << x << "," << y;
}

TEST(Assets, BlankPointerIsEntirelyTransparent)
{
    // Any visible pixel stops the test at once, reporting one coordinate rather than up to 1024.
    const QImage blank = QImage(QStringLiteral(":/cursors/blank.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(blank.size(), QSize(32, 32));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(qAlpha(blank.pixel(x, y)), 0) << x << "," << y;
}

TEST(Assets, IconsAreRoundBadgesOnTransparency)
{
    // For each size only three points are sampled: both top corners transparent and the centre
    // opaque. At size 16 these are (0, 0), (15, 0) and (8, 8).
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral(":/icons/kelvo_%1.png").arg(size);
        const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(icon.isNull()) << path.toStdString();
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size - 1, 0)), 0) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
    }
}

TEST(Assets, HelpDocumentIsPlainAsciiRtf)
{
    // KELVO_HELP_DOCUMENT is a macro holding the path of the help document on disk.
    QFile doc(QStringLiteral(KELVO_HELP_DOCUMENT));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << KELVO_HELP_DOCUMENT;
    const QByteArray text = doc.readAll();
    EXPECT_TRUE(text.startsWith("{\\rtf1")) << "a word processor recognises the document by this header";
    // Accents are escaped, so no byte depends on the reader's code page.
    for (qsizetype i = 0; i < text.size(); ++i)
        ASSERT_LT(static_cast<unsigned char>(text[i]), 0x80) << "raw byte at offset " << i;
    // depth is opening braces minus closing ones. Below zero at any offset means a '}' closed a
    // group never opened; ending above zero means a group left open. For "{a\}b}" the escaped
    // brace is skipped, so depth goes 1 and then back to 0.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            // This also skips the first letter of control words such as \rtf1, which is harmless
            // because letters never change the depth.
            ++i;  // an escaped brace or backslash does not count
            continue;
        }
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        ASSERT_GE(depth, 0) << "unbalanced group at offset " << i;
    }
    EXPECT_EQ(depth, 0);
}

// Every escaped byte is a character of the code page the document declares,
// and every character beyond it carries a "?" for readers without Unicode.
TEST(Assets, HelpDocumentEscapesOnlyWhatItsCodePageHas)
{
    QFile doc(QStringLiteral(KELVO_HELP_DOCUMENT));
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << KELVO_HELP_DOCUMENT;
    // fromLatin1 turns each byte into exactly one character, so the captured hex digits and the
    // characters checked are the file's own bytes.
    const QString text = QString::fromLatin1(doc.readAll());
    EXPECT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // Matches an escape of the form \'hh and captures its two hex digits.
    const QRegularExpression hex("\\\\'([0-9a-fA-F]{2})");
    int escapes = 0;
    // The counter grows in the loop's increment, so each match is counted once.
    for (auto m = hex.globalMatch(text); m.hasNext(); ++escapes) {
        const int byte = m.next().captured(1).toInt(nullptr, 16);
        // Bytes below 0x80 are plain ASCII and need no escape.
        EXPECT_TRUE(byte >= 0x80) << "a plain character escaped: " << byte;
        EXPECT_FALSE(byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D)
            << "a byte Windows-1252 leaves undefined: " << byte;
    }
    // More than 100 escapes shows the document really relies on them, so the loop above did not
    // pass on an empty match list.
    EXPECT_GT(escapes, 100);
    const QRegularExpression unicode("\\\\u(-?[0-9]+)(.)");
    for (auto m = unicode.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        EXPECT_EQ(match.captured(2), "?") << match.captured(0).toStdString();
    }
}

}  // namespace
