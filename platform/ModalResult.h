// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// TModalResult, how a modal form was closed.
#pragma once

enum TModalResult { mrNone, mrOk, mrCancel };
