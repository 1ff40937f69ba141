// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Every character of the program's own texts.
#include "ProgramCharacters.h"

// ASCII from space to tilde covers the numbers, "(beta2)" and the key names.
const std::string_view ProgramCharacters =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~"
    // The title, dates and the screen reader's day names.
    "年月日星期周今天"
    // Lunar days and months.
    "初一二三四五六七八九十廿正闰农历"
    // Stems, branches and zodiac animals of the lunar year.
    "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥鼠牛虎兔龙蛇马羊猴鸡狗猪"
    // The solar terms.
    "小寒大立春雨水惊蛰分清明谷夏满芒种暑秋处白露霜降冬雪至"
    // The festivals.
    "节元宵端七中重阳腊除夕旦劳动国庆"
    // The dialog's caption and buttons, the navigation hints and the out-of-range message.
    "霁岑袖珍万共享版确定取消前个后份期超出了本支持的范围"
    // What screen readers read besides.
    "快捷键方向选换回到当双击"
    // Chinese punctuation.
    "（）—。，、：";
