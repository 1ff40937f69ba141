// SPDX-License-Identifier: MIT
// Docking a control to an edge of its parent, or to the space the docked controls leave.
#pragma once

class QWidget;

// alTop controls stack down from the parent's top edge, alBottom controls up from its bottom
// edge, alLeft and alRight inwards from the sides, each keeping its own height (or width) and
// taking the full breadth left over; alClient controls fill what remains. Everything happens
// inside the parent's contents rectangle (a panel's is inset by its bevels). alNone controls
// keep the position they were given.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// Docks the control within its parent and lays the parent's docked controls out at once. Edge
// controls of one kind are placed in the order they were docked. The parent lays them out again
// whenever it or one of them is resized or shown or hidden (a hidden widget learns of its
// resizes when it is shown), and on Realign.
void SetAlign(QWidget* control, TAlign align);

TAlign Align(const QWidget* control);

// Lays the docked controls of the parent out now, and those of its docked controls in turn.
void Realign(QWidget* parent);
