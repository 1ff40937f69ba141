// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Docking a control to the top or bottom edge of its parent, or to the space between.
#pragma once

class QWidget;

// alTop controls stack down from the parent's top edge, alBottom controls up from its bottom
// edge, each keeping the height it has when docked and taking the full width; the alClient
// control fills what remains, down to nothing. Everything happens inside the parent's contents
// rectangle (a panel's is inset by its bevels). alNone controls keep the position they were
// given. The docked controls are items of a QVBoxLayout the parent gets with its first one, so
// hidden controls take no room and deleted ones leave the layout.
enum TAlign { alNone, alTop, alBottom, alClient };

// Docks the control within its parent and lays the parent's docked controls out at once. Edge
// controls of one kind are placed in the order they were docked.
void SetAlign(QWidget* control, TAlign align);

TAlign Align(const QWidget* control);

// Lays the docked controls of the parent out now, and those of its controls in turn: a hidden
// control learns of its new size only when shown, and its own docked controls should not wait.
void Realign(QWidget* parent);
