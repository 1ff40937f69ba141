// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Docking as the items of a vertical box layout: top controls first, then the client, then the
// bottom controls, the first docked of them last.
#include "Align.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr const char* AlignProperty = "align";

// How many items of the layout are docked this way.
int CountOf(const QLayout& layout, TAlign align) {
    int count = 0;
    for (int i = 0; i < layout.count(); ++i) {
        const QWidget* control = layout.itemAt(i)->widget();
        count += control && Align(control) == align ? 1 : 0;
    }
    return count;
}

QVBoxLayout* DockingLayout(QWidget& parent) {
    if (auto* layout = qobject_cast<QVBoxLayout*>(parent.layout())) {
        return layout;
    }
    auto* layout = new QVBoxLayout(&parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The parent's size is its own: the layout sets neither its minimum nor its maximum.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    return layout;
}

} // namespace

void SetAlign(QWidget* control, TAlign align) {
    QWidget* parent = control && !control->isWindow() ? control->parentWidget() : nullptr;
    if (!parent || (align == alNone && !parent->layout())) {
        return;
    }
    QVBoxLayout* layout = DockingLayout(*parent);
    layout->removeWidget(control);
    control->setProperty(AlignProperty, align);
    switch (align) {
    case alNone:
        break;
    case alTop:
        control->setFixedHeight(control->height());
        layout->insertWidget(CountOf(*layout, alTop), control);
        break;
    case alBottom:
        control->setFixedHeight(control->height());
        layout->insertWidget(layout->count() - CountOf(*layout, alBottom), control);
        break;
    case alClient:
        // All the room there is, and none when there is none.
        control->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        layout->insertWidget(CountOf(*layout, alTop), control, 1);
        break;
    }
    Realign(parent);
}

TAlign Align(const QWidget* control) {
    return control ? static_cast<TAlign>(control->property(AlignProperty).toInt()) : alNone;
}

void Realign(QWidget* parent) {
    if (QLayout* layout = parent->layout()) {
        layout->invalidate();
        layout->activate();
    }
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        Realign(child);
    }
}
