/*
 * Paints four icons with vector calls on a transparent square. Each public function hands its
 * strokes to one helper, which prepares the pixmap and the smoothing, so the functions hold
 * nothing but shapes in pixel coordinates from 0 to 32.
 */
#include "common/ButtonPictures.h"

#include <functional>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Size = 32;
const QColor Ink(0x3a, 0x5f, 0x8f);

QIcon drawn(const std::function<void(QPainter &)> &draw)
{
    QPixmap picture(Size, Size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return QIcon(picture);
}

} // namespace

QIcon informationPicture()
{
    return drawn([](QPainter &painter) {
        painter.setPen(QPen(Ink, 2.5));
        // The ring is drawn before a brush is set, so it stays hollow; the dot and the stem after
        // it are filled without an outline.
        painter.drawEllipse(QRectF(3, 3, 26, 26));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Ink);
        painter.drawEllipse(QRectF(14, 8, 4, 4));
        painter.drawRoundedRect(QRectF(14, 14, 4, 11), 1, 1);
    });
}

QIcon optionsPicture()
{
    return drawn([](QPainter &painter) {
        // Three sliders.
        painter.setPen(QPen(Ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        for (const int y : {8, 16, 24})
            painter.drawLine(QPointF(4, y), QPointF(28, y));
        painter.setBrush(Qt::white);
        // The knobs come after the lines so that their white filling covers the line beneath.
        for (const auto &[x, y] : {std::pair{20, 8}, {10, 16}, {16, 24}})
            painter.drawEllipse(QPointF(x, y), 3.5, 3.5);
    });
}

QIcon closePicture()
{
    return drawn([](QPainter &painter) {
        painter.setPen(QPen(QColor(0xb0, 0x30, 0x30), 4, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(8, 8), QPointF(24, 24));
        painter.drawLine(QPointF(24, 8), QPointF(8, 24));
    });
}

QIcon padlockPicture()
{
    return drawn([](QPainter &painter) {
        painter.setPen(QPen(Ink, 3));
        // Angle 0 is at three o'clock and 180 degrees run counterclockwise, giving the upper half.
        // It ends at half the rectangle's height, y = 4 + 8 = 12, where the two straight legs take
        // over down to the body at 15.
        painter.drawArc(QRectF(9, 4, 14, 16), 0, 180 * 16);
        painter.drawLine(QPointF(9, 12), QPointF(9, 15));
        painter.drawLine(QPointF(23, 12), QPointF(23, 15));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Ink);
        painter.drawRoundedRect(QRectF(5, 15, 22, 14), 2, 2);
    });
}
