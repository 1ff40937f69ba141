// SPDX-License-Identifier: MIT
// The aligner a parent owns: it remembers its docked controls and lays them out.
#include "Align.h"

#include <QEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// Lives as a child object of the parent and watches it and its docked controls.
class TAligner : public QObject {
public:
    explicit TAligner(QWidget* parent)
        : QObject(parent)
        , m_parent(parent) {
        parent->installEventFilter(this);
    }

    static TAligner* Of(const QWidget* parent) {
        if (!parent) {
            return nullptr;
        }
        for (QObject* child : parent->children()) {
            if (auto* aligner = dynamic_cast<TAligner*>(child)) {
                return aligner;
            }
        }
        return nullptr;
    }

    TAlign AlignOf(const QWidget* control) const {
        const auto entry = Find(control);
        return entry == m_docked.end() ? alNone : entry->Align;
    }

    void Dock(QWidget* control, TAlign align) {
        const auto entry = Find(control);
        if (align == alNone) {
            if (entry != m_docked.end()) {
                m_docked.erase(entry);
                control->removeEventFilter(this);
            }
        } else if (entry != m_docked.end()) {
            entry->Align = align;
        } else {
            m_docked.push_back({control, align});
            control->installEventFilter(this);
        }
        LayOut();
    }

    void LayOut() {
        if (m_layingOut) {
            return;
        }
        m_layingOut = true;
        std::erase_if(m_docked, [](const Docked& d) { return d.Control.isNull(); });
        QRect space = m_parent->contentsRect();
        for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
            for (const Docked& docked : m_docked) {
                QWidget* control = docked.Control;
                if (docked.Align == kind && control->isVisibleTo(m_parent)) {
                    Place(control, kind, space);
                }
            }
        }
        m_layingOut = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::ContentsRectChange:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            LayOut();
            break;
        case QEvent::ChildRemoved:
            if (watched == m_parent) {
                Forget(static_cast<QChildEvent*>(event)->child());
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Docked {
        QPointer<QWidget> Control;
        TAlign Align;
    };

    std::vector<Docked>::iterator Find(const QWidget* control) {
        return std::find_if(m_docked.begin(), m_docked.end(),
                            [control](const Docked& d) { return d.Control == control; });
    }
    std::vector<Docked>::const_iterator Find(const QWidget* control) const {
        return std::find_if(m_docked.begin(), m_docked.end(),
                            [control](const Docked& d) { return d.Control == control; });
    }

    // A child reparented or destroyed no longer takes part.
    void Forget(QObject* child) {
        const auto gone = std::erase_if(m_docked, [this, child](const Docked& d) {
            if (d.Control.data() == child) {
                d.Control->removeEventFilter(this);
                return true;
            }
            return d.Control.isNull();
        });
        if (gone > 0) {
            LayOut();
        }
    }

    // Gives the control its slice of the free space and takes the slice out of it.
    static void Place(QWidget* control, TAlign kind, QRect& space) {
        const int height = std::clamp(control->height(), 0, std::max(space.height(), 0));
        const int width = std::clamp(control->width(), 0, std::max(space.width(), 0));
        QRect slice;
        switch (kind) {
        case alTop:
            slice = QRect(space.left(), space.top(), space.width(), height);
            space.setTop(space.top() + height);
            break;
        case alBottom:
            slice = QRect(space.left(), space.bottom() + 1 - height, space.width(), height);
            space.setBottom(space.bottom() - height);
            break;
        case alLeft:
            slice = QRect(space.left(), space.top(), width, space.height());
            space.setLeft(space.left() + width);
            break;
        case alRight:
            slice = QRect(space.right() + 1 - width, space.top(), width, space.height());
            space.setRight(space.right() - width);
            break;
        case alClient:
            slice = QRect(space.topLeft(),
                          QSize(std::max(space.width(), 0), std::max(space.height(), 0)));
            break;
        case alNone:
            return;
        }
        control->setGeometry(slice);
        // A hidden control hears of its new size only when shown; its own docked controls
        // should not wait for that.
        Realign(control);
    }

    QWidget* m_parent;
    std::vector<Docked> m_docked;
    bool m_layingOut = false;
};

} // namespace

void SetAlign(QWidget* control, TAlign align) {
    QWidget* parent = control && !control->isWindow() ? control->parentWidget() : nullptr;
    if (!parent) {
        return;
    }
    TAligner* aligner = TAligner::Of(parent);
    if (!aligner) {
        if (align == alNone) {
            return;
        }
        aligner = new TAligner(parent);
    }
    aligner->Dock(control, align);
}

TAlign Align(const QWidget* control) {
    const TAligner* aligner = control ? TAligner::Of(control->parentWidget()) : nullptr;
    return aligner ? aligner->AlignOf(control) : alNone;
}

void Realign(QWidget* parent) {
    if (TAligner* aligner = TAligner::Of(parent)) {
        aligner->LayOut();
    }
}
