/*
 * Paints an arc that a timer turns by 30 degrees every 80 ms, a full turn in 960 ms; stopping
 * leaves it standing at its last angle.
 */
#include "common/BusyIndicator.h"

#include <QPainter>

BusyIndicator::BusyIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(32, 32);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void BusyIndicator::start()
{
    m_timer.start();
}

void BusyIndicator::stop()
{
    m_timer.stop();
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Qt counts positive angles counterclockwise, so the negated start makes the arc turn
    // clockwise.
    painter.setPen(QPen(palette().highlight(), 4, Qt::SolidLine, Qt::RoundCap));
    // Angles in 1/16 degree; a quarter circle left open.
    painter.drawArc(rect().adjusted(4, 4, -4, -4), -m_angle * 16, 270 * 16);
}
