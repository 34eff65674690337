/*
 * Turns rendered half-float images into 8-bit ones and makes from those what people look at:
 * previews, thumbnails, amplified differences and labelled contact sheets. rawHash alone works on
 * the half floats themselves, so it also notices changes that the conversion to 8 bits rounds
 * away. writePng saves a result and reports failure through its error text.
 */
#include "ImageFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// A channel that is off by 1 shows as 16, one off by 15 as 240, and from 16 on it is capped at
// 255.
constexpr int kDifferenceGain = 16;
constexpr int kSheetColumns = 5;
constexpr int kLabelHeight = 22;
constexpr int kGap = 6;

} // namespace

QImage toImage(const RenderedImage &image)
{
    // Four half floats make 8 bytes per pixel. Rows are copied one by one because QImage decides
    // its own row stride.
    QImage wide(image.width, image.height, QImage::Format_RGBA16FPx4);
    const size_t rowBytes = size_t(image.width) * 8;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(wide.scanLine(y), image.halfs.data() + size_t(y) * image.width * 4, rowBytes);
    return wide.convertToFormat(QImage::Format_RGBX8888).convertToFormat(QImage::Format_RGB32);
}

QImage previewOf(const QImage &image)
{
    return image.scaled(kPreviewWidth, kPreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage thumbnailOf(const QImage &image)
{
    return image.scaled(kThumbnailWidth, kThumbnailHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray rawHash(const RenderedImage &image)
{
    // A view over the floats, so nothing is copied before hashing.
    const QByteArrayView bytes(reinterpret_cast<const char *>(image.halfs.data()),
                               qsizetype(image.halfs.size() * sizeof(uint16_t)));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QImage differenceImage(const QImage &expected, const QImage &actual)
{
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    // Brought to the expected size first, so the loop can read both images at the same
    // coordinates.
    const QImage b = actual.convertToFormat(QImage::Format_RGB32).scaled(a.size());
    QImage difference(a.size(), QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const auto channel = [](int u, int v) { return std::min(255, std::abs(u - v) * kDifferenceGain); };
            difference.setPixel(x, y, qRgb(channel(qRed(p), qRed(q)), channel(qGreen(p), qGreen(q)),
                                           channel(qBlue(p), qBlue(q))));
        }
    }
    return difference;
}

// The list must not be empty, and names needs an entry for each image. Seven previews of 240 by
// 180 give 5 columns and (7 + 4) / 5 = 2 rows, in a sheet of 1236 by 422.
QImage contactSheet(const QList<QImage> &images, const QStringList &names)
{
    const int columns = std::min(kSheetColumns, int(images.size()));
    const int rows = (int(images.size()) + columns - 1) / columns;
    const QSize cell = images.front().size();
    const int cellWidth = cell.width() + kGap;
    const int cellHeight = cell.height() + kLabelHeight + kGap;
    QImage sheet(columns * cellWidth + kGap, rows * cellHeight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(24, 24, 24));
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
    for (int i = 0; i < int(images.size()); ++i) {
        // Cells fill row by row: with 240 by 180 images, number 6 lands in column 1 of row 1, at
        // 252, 214.
        const int left = kGap + (i % columns) * cellWidth;
        const int top = kGap + (i / columns) * cellHeight;
        painter.drawImage(QPoint(left, top), images[i]);
        painter.drawText(QRect(left, top + cell.height(), cell.width(), kLabelHeight), Qt::AlignCenter, names[i]);
    }
    return sheet;
}

bool writePng(const QImage &image, const QString &path, QString *error)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !image.save(path, "PNG")) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}
