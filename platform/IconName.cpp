// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// COMPOUND_TEXT, and WM_ICON_NAME written in it over Qt's X11 connection.
#include "IconName.h"

#include "X11Connection.h"

#include <QWidget>

#include <iconv.h>

#include <array>
#include <optional>

namespace {

// Which set the right half of the bytes (GR) stands for. Compound text starts with Latin-1's
// upper half there and ASCII in the left half (GL), which this never changes.
enum class RightHalf { Latin1, Gb2312 };

constexpr char RightHalfLatin1[] = "\x1b-A";
constexpr char RightHalfGb2312[] = "\x1b$)A";
constexpr char BeginUtf8[] = "\x1b%G";
constexpr char EndUtf8[] = "\x1b%@";

// Characters of GB 2312 as EUC-CN has them: two bytes each, with their high bits set, which is
// the set's place in the right half.
class Gb2312 {
public:
    Gb2312()
        : m_converter(iconv_open("EUC-CN", "UTF-8")) {}
    ~Gb2312() {
        if (m_converter != Invalid) {
            iconv_close(m_converter);
        }
    }
    Gb2312(const Gb2312&) = delete;
    Gb2312& operator=(const Gb2312&) = delete;

    // The character's two bytes, or none if GB 2312 lacks it.
    std::optional<QByteArray> Encode(const QByteArray& utf8) {
        if (m_converter == Invalid) {
            return std::nullopt;
        }
        std::array<char, 8> out{};
        char* in = const_cast<char*>(utf8.constData());
        std::size_t inLeft = static_cast<std::size_t>(utf8.size());
        char* to = out.data();
        std::size_t outLeft = out.size();
        const std::size_t converted = iconv(m_converter, &in, &inLeft, &to, &outLeft);
        iconv(m_converter, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        const auto length = static_cast<qsizetype>(out.size() - outLeft);
        if (converted == static_cast<std::size_t>(-1) || length != 2) {
            return std::nullopt;
        }
        return QByteArray(out.data(), length);
    }

private:
    static inline const iconv_t Invalid = reinterpret_cast<iconv_t>(-1);
    iconv_t m_converter;
};

} // namespace

QByteArray CompoundText(const QString& text) {
    Gb2312 gb2312;
    QByteArray out;
    RightHalf right = RightHalf::Latin1;
    bool inUtf8 = false;
    const auto leaveUtf8 = [&] {
        if (inUtf8) {
            out += EndUtf8; // the sets in GL and GR are as before
            inUtf8 = false;
        }
    };
    for (const char32_t c : text.toUcs4()) {
        if (c == U'\t' || c == U'\n' || (c >= 0x20 && c < 0x7f)) {
            leaveUtf8();
            out += static_cast<char>(c);
        } else if (c < 0xa0) {
            continue; // the other controls of ASCII and Latin-1
        } else if (c <= 0xff) {
            leaveUtf8();
            if (right != RightHalf::Latin1) {
                out += RightHalfLatin1;
                right = RightHalf::Latin1;
            }
            out += static_cast<char>(c);
        } else {
            const QByteArray utf8 = QString::fromUcs4(&c, 1).toUtf8();
            if (const std::optional<QByteArray> gb = gb2312.Encode(utf8)) {
                leaveUtf8();
                if (right != RightHalf::Gb2312) {
                    out += RightHalfGb2312;
                    right = RightHalf::Gb2312;
                }
                out += *gb;
            } else {
                if (!inUtf8) {
                    out += BeginUtf8;
                    inUtf8 = true;
                }
                out += utf8;
            }
        }
    }
    leaveUtf8();
    return out;
}

void SetIconName(QWidget& window, const QString& name) {
    xcb_connection_t* connection = X11Connection();
    if (!connection) {
        return;
    }
    const QByteArray text = CompoundText(name);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, X11Window(window), XCB_ATOM_WM_ICON_NAME,
                        Atom(connection, "COMPOUND_TEXT"), 8,
                        static_cast<std::uint32_t>(text.size()), text.constData());
    xcb_flush(connection);
}
