// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Standard input, output and error that are never closed: /dev/null in place of a closed one.
#pragma once

// Call first, before anything opens a descriptor. Started with standard error closed (2>&-),
// the program would else hand descriptor 2 to the next thing it opens, such as the X
// connection, and a line meant for standard error would go into the X protocol stream.
void OpenClosedStandardDescriptors();
