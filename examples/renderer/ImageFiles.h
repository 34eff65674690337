#pragma once

#include "PresetRenderer.h"

#include <QImage>
#include <QList>
#include <QString>

// The reduced previews the goldens and the contact sheets hold.
constexpr int kPreviewWidth = 240;
constexpr int kPreviewHeight = 180;

// The rendered image at 8 bits per channel, its alpha dropped.
QImage toImage(const RenderedImage &image);

QImage previewOf(const QImage &image);

// The hex SHA-256 of the raw half floats, in memory order.
QByteArray rawHash(const RenderedImage &image);

// |expected - actual| per channel, times 16, at the expected image's size.
QImage differenceImage(const QImage &expected, const QImage &actual);

// The cells of the small contact sheet the README shows.
constexpr int kThumbnailWidth = 160;
constexpr int kThumbnailHeight = 120;

QImage thumbnailOf(const QImage &image);

// The images side by side, all of the first one's size, each with its name
// beneath. Drawing text needs a QGuiApplication.
QImage contactSheet(const QList<QImage> &images, const QStringList &names);

bool writePng(const QImage &image, const QString &path, QString *error);
