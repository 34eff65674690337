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

// The previews side by side, each with its name beneath. Drawing text needs
// a QGuiApplication.
QImage contactSheet(const QList<QImage> &previews, const QStringList &names);

bool writePng(const QImage &image, const QString &path, QString *error);
