// SPDX-FileCopyrightText: 2026 Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/PictureLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

PictureLabel::PictureLabel(QWidget* parent) : QLabel(parent) {}

void PictureLabel::setDetailedPixmap(const QPixmap& picture)
{
    detailed_ = picture;
    // Emptying the cached drawing makes the next paint scale afresh from the new source.
    drawn_ = QPixmap();
    update();
}

void PictureLabel::setSharpEdges(bool sharp)
{
    sharpEdges_ = sharp;
    // The scaling mode is not among what drawnPicture() checks before reusing its drawing, so
    // without this the old one would stay.
    drawn_ = QPixmap();
    update();
}

QPixmap PictureLabel::sourceFor(qreal ratio) const
{
    const QPixmap picture = pixmap();
    const QSize needed = devicePixels(ratio);
    // At ratio 2, a 100 x 100 picture in a 100 x 100 area needs 200 x 200, so the detailed copy is
    // used if one is set; one short side is enough.
    const bool tooFew = picture.width() < needed.width() || picture.height() < needed.height();
    return tooFew && !detailed_.isNull() ? detailed_ : picture;
}

QPixmap PictureLabel::drawnPicture() const
{
    const qreal ratio = devicePixelRatio();
    const QSize size = devicePixels(ratio);
    // Without scaled contents QLabel draws the picture at its own size, so the null result hands
    // painting back to it.
    if (!hasScaledContents() || pixmap().isNull() || size.isEmpty())
        return QPixmap();

    const QPixmap source = sourceFor(ratio);
    if (drawn_.isNull() || drawnFrom_ != source.cacheKey() || drawn_.size() != size ||
        drawn_.devicePixelRatio() != ratio) {
        const bool enlarged = source.width() < size.width() || source.height() < size.height();
        // Pixels are repeated only when sharp edges are asked for and the picture grows along
        // either side; shrinking stays smooth.
        const Qt::TransformationMode mode =
            sharpEdges_ && enlarged ? Qt::FastTransformation : Qt::SmoothTransformation;
        // Scaled as an image, the way QLabel scales it, so a picture that only shrinks comes out pixel for
        // pixel as it always did.
        drawn_ = QPixmap::fromImage(source.toImage().scaled(size, Qt::IgnoreAspectRatio, mode));
        // Tagged with the ratio so the painter draws it at the logical size, one pixel per device
        // pixel.
        drawn_.setDevicePixelRatio(ratio);
        drawnFrom_ = source.cacheKey();
    }
    return drawn_;
}

void PictureLabel::paintEvent(QPaintEvent* event)
{
    QPixmap picture = drawnPicture();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    if (!isEnabled())
        picture = style()->generatedIconPixmap(QIcon::Disabled, picture, &option);
    style()->drawItemPixmap(&painter, pictureRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                            picture);
}

// Where QLabel puts a scaled picture: the contents less the margin.
QRect PictureLabel::pictureRect() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QSize PictureLabel::devicePixels(qreal ratio) const
{
    // QSize rounds the product: at ratio 1.5 a width of 101 becomes 151.5, stored as 152.
    return pictureRect().size() * ratio;
}
