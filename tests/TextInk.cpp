// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Recording the texts a window paints, and drawing each again alone for its ink.
#include "TextInk.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QtMath>

#include <climits>

namespace {

struct RecordedText {
    QPointer<QWidget> Widget;
    QString Text;
    QFont Font;
    QPointF Position; // the start of its baseline, before the transform
    QTransform Transform;
};

// A paint engine that paints nothing and keeps every text item with its font, its place and the
// painter's whole transform (the device pixel ratio and the widget's offset included).
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & QPaintEngine::DirtyTransform) {
            m_transform = state.transform();
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& position, const QTextItem& item) override {
        Texts.push_back({Painting, item.text(), item.font(), position, m_transform});
    }
    Type type() const override { return QPaintEngine::User; }

    QPointer<QWidget> Painting; // the widget whose paint event runs
    std::vector<RecordedText> Texts;

private:
    QTransform m_transform;
};

// A device of a window's size at a scale, which Qt's widgets paint on as on a screen's backing
// store of that device pixel ratio, at the logical resolution of 96 dpi.
class TextRecorder final : public QPaintDevice {
public:
    TextRecorder(QSize size, qreal scale)
        : m_size(size)
        , m_scale(scale) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    TextRecordingEngine& Engine() const { return m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        constexpr int LogicalDpi = 96;
        switch (metric) {
        case PdmWidth:
            return qCeil(m_size.width() * m_scale);
        case PdmHeight:
            return qCeil(m_size.height() * m_scale);
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / LogicalDpi);
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / LogicalDpi);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return LogicalDpi;
        case PdmDevicePixelRatio:
            return qCeil(m_scale);
        case PdmDevicePixelRatioScaled:
            return qRound(m_scale * devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
    qreal m_scale;
    mutable TextRecordingEngine m_engine;
};

// Tells the engine whose paint event runs: Qt paints a window's widgets one after the other.
class PaintTracker final : public QObject {
public:
    explicit PaintTracker(TextRecordingEngine& engine)
        : m_engine(engine) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            m_engine.Painting = static_cast<QWidget*>(watched);
        }
        return false;
    }

private:
    TextRecordingEngine& m_engine;
};

DrawnText InkOf(const RecordedText& recorded) {
    // A canvas around where the text goes, wide enough for any ink a font may put beside it.
    const QFontMetricsF metrics(recorded.Font);
    const qreal room = 2 * metrics.height();
    const QRectF around(
        recorded.Position.x() - room, recorded.Position.y() - metrics.ascent() - room,
        metrics.horizontalAdvance(recorded.Text) + 2 * room, metrics.height() + 2 * room);
    const QRect canvasRect = recorded.Transform.mapRect(around).toAlignedRect();
    QImage canvas(canvasRect.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setTransform(recorded.Transform *
                             QTransform::fromTranslate(-canvasRect.left(), -canvasRect.top()));
        painter.setFont(recorded.Font);
        painter.setPen(Qt::black);
        painter.drawText(recorded.Position, recorded.Text);
    }
    QRect ink;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            if (qAlpha(line[x]) > 0) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    DrawnText drawn{recorded.Widget, recorded.Text, {}, {}};
    if (!ink.isEmpty()) {
        drawn.Coverage = canvas.copy(ink).convertToFormat(QImage::Format_Alpha8);
        drawn.Ink = ink.translated(canvasRect.topLeft());
    }
    return drawn;
}

} // namespace

std::vector<DrawnText> TextsDrawnIn(QWidget& window, qreal scale) {
    TextRecorder recorder(window.size(), scale);
    PaintTracker tracker(recorder.Engine());
    const QList<QWidget*> children = window.findChildren<QWidget*>();
    window.installEventFilter(&tracker);
    for (QWidget* child : children) {
        child->installEventFilter(&tracker);
    }
    window.render(&recorder, QPoint(), QRegion(),
                  QWidget::DrawWindowBackground | QWidget::DrawChildren);
    window.removeEventFilter(&tracker);
    for (QWidget* child : children) {
        child->removeEventFilter(&tracker);
    }
    std::vector<DrawnText> texts;
    for (const RecordedText& recorded : recorder.Engine().Texts) {
        texts.push_back(InkOf(recorded));
    }
    return texts;
}

QRect DeviceInterior(const QRect& logical, qreal scale) {
    const int left = qCeil(logical.x() * scale);
    const int top = qCeil(logical.y() * scale);
    const int right = qFloor((logical.x() + logical.width()) * scale) - 1;
    const int bottom = qFloor((logical.y() + logical.height()) * scale) - 1;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

double ShareOfInkInside(const DrawnText& text, const QRect& area) {
    double inside = 0;
    double all = 0;
    for (int y = 0; y < text.Coverage.height(); ++y) {
        const uchar* line = text.Coverage.constScanLine(y);
        for (int x = 0; x < text.Coverage.width(); ++x) {
            all += line[x];
            if (area.contains(text.Ink.topLeft() + QPoint(x, y))) {
                inside += line[x];
            }
        }
    }
    return all > 0 ? inside / all : 1.0;
}
