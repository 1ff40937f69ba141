// SPDX-FileCopyrightText: 2026 霁岑
// SPDX-License-Identifier: MIT
// Reading and parsing the XSETTINGS a desktop serves.
#include "XSettings.h"

#include "platform/X11Connection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <string_view>

namespace {

// The protocol's byte orders and setting types.
constexpr std::uint8_t LsbFirst = 0;
constexpr std::uint8_t MsbFirst = 1;
constexpr std::uint8_t TypeInteger = 0;
constexpr std::uint8_t TypeString = 1;
constexpr std::uint8_t TypeColor = 2;
// Desktops serve a few kilobytes; more than this is no settings property.
constexpr std::uint32_t MaxPropertyWords = 1 << 18;

// Reads the data front to back in its byte order; any read past the end spoils it.
class Reader {
public:
    // Keeps only a view of the data, so the bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> data)
        : m_data(data) {}

    bool Ok() const { return m_ok; }
    void SetMsbFirst(bool msbFirst) { m_msbFirst = msbFirst; }

    // Gives 0 once the data has run out, like the other number reads, so a 0 counts only while
    // Ok() holds.
    std::uint8_t Card8() {
        const auto bytes = Take(1);
        return bytes.empty() ? 0 : bytes[0];
    }
    std::uint16_t Card16() { return static_cast<std::uint16_t>(Number(2)); }
    std::uint32_t Card32() { return static_cast<std::uint32_t>(Number(4)); }
    // Strings are padded to a multiple of four bytes: one of 6 bytes takes 8. Missing padding
    // spoils the reader even though the text itself was read.
    std::string String(std::size_t length) {
        const auto bytes = Take(length);
        Take(Padding(length));
        return std::string(bytes.begin(), bytes.end());
    }
    void Skip(std::size_t length) { Take(length); }

private:
    // The outer remainder matters for whole multiples: length 8 gives 4 % 4 = 0, where length 6
    // gives 2.
    static std::size_t Padding(std::size_t length) { return (4 - length % 4) % 4; }

    std::span<const std::uint8_t> Take(std::size_t length) {
        // Subtracting from the size, rather than adding to the position, keeps a huge length from
        // the data from wrapping round and passing. The position never exceeds the size, so the
        // difference cannot wrap either.
        if (!m_ok || length > m_data.size() - m_position) {
            m_ok = false;
            return {};
        }
        const auto bytes = m_data.subspan(m_position, length);
        m_position += length;
        return bytes;
    }

    // Builds the value from its most significant byte down. The bytes 01 02 give 258 with the most
    // significant first, 513 otherwise; a failed read gives 0.
    std::uint64_t Number(std::size_t length) {
        const auto bytes = Take(length);
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const std::uint8_t byte = bytes[m_msbFirst ? i : bytes.size() - 1 - i];
            value = value << 8 | byte;
        }
        return value;
    }

    std::span<const std::uint8_t> m_data;
    std::size_t m_position = 0;
    bool m_msbFirst = false;
    // Never set back to true, so one check after a run of reads covers them all.
    bool m_ok = true;
};

// Sends the request without waiting for its answer; AtomOf collects that. The 0 has the server
// create a missing atom.
xcb_intern_atom_cookie_t InternAtom(xcb_connection_t* connection, std::string_view name) {
    return xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data());
}

xcb_atom_t AtomOf(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

} // namespace

std::optional<XSettings> ParseXSettings(std::span<const std::uint8_t> data) {
    Reader reader(data);
    const std::uint8_t byteOrder = reader.Card8();
    // Empty data also passes here, its byte read as 0, and is turned down by the last Ok() check.
    if (byteOrder != LsbFirst && byteOrder != MsbFirst) {
        return std::nullopt;
    }
    reader.SetMsbFirst(byteOrder == MsbFirst);
    reader.Skip(3);
    reader.Card32(); // the serial, which tells of changes
    const std::uint32_t count = reader.Card32();
    XSettings settings;
    // The count comes from the data and may be far too large; Ok() ends the loop at the first read
    // past the end.
    for (std::uint32_t i = 0; i < count && reader.Ok(); ++i) {
        const std::uint8_t type = reader.Card8();
        reader.Skip(1);
        std::string name = reader.String(reader.Card16());
        reader.Card32(); // the serial of its last change
        XSettingValue value;
        switch (type) {
        case TypeInteger:
            value = static_cast<std::int32_t>(reader.Card32());
            break;
        case TypeString:
            value = reader.String(reader.Card32());
            break;
        case TypeColor: {
            // Red, blue, green and alpha: the protocol's order.
            XSettingColor color;
            color.Red = reader.Card16();
            color.Blue = reader.Card16();
            color.Green = reader.Card16();
            color.Alpha = reader.Card16();
            value = color;
            break;
        }
        default:
            return std::nullopt; // its length is unknown, so nothing after it can be read
        }
        // A setting cut short is not stored. Where a name comes twice, the later value replaces
        // the earlier.
        if (reader.Ok()) {
            settings.insert_or_assign(std::move(name), std::move(value));
        }
    }
    if (!reader.Ok()) {
        return std::nullopt;
    }
    return settings;
}

// Both atom requests go out before either reply is awaited, so the two share one round trip.
std::optional<XSettings> ReadXSettings(xcb_connection_t* connection, int screen) {
    const auto selectionCookie = InternAtom(connection, "_XSETTINGS_S" + std::to_string(screen));
    const auto settingsCookie = InternAtom(connection, "_XSETTINGS_SETTINGS");
    const xcb_atom_t selection = AtomOf(connection, selectionCookie);
    const xcb_atom_t settingsAtom = AtomOf(connection, settingsCookie);
    if (selection == XCB_ATOM_NONE || settingsAtom == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    // An owner that has just gone gives an error, read and dropped with the reply.
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, owner->owner, settingsAtom,
                                                settingsAtom, 0, MaxPropertyWords),
                               &error));
    // The caller owns the error; freeing null, when there was none, does nothing.
    std::free(error);
    // A property that does not exist has format 0 and fails here. Bytes left over mean it is
    // longer than the 1 MiB asked for (2^18 words of four bytes).
    if (!property || property->format != 8 || property->type != settingsAtom ||
        property->bytes_after != 0) {
        return std::nullopt;
    }
    // Points into the reply, which must live until the parsing is done; the parsed settings hold
    // copies.
    const auto* bytes = static_cast<const std::uint8_t*>(xcb_get_property_value(property.get()));
    return ParseXSettings(
        std::span(bytes, static_cast<std::size_t>(xcb_get_property_value_length(property.get()))));
}

std::optional<int> XSettingsDpi(const XSettings& settings) {
    // In 1024ths of a dot per inch; Qt takes the whole dots.
    constexpr int DpiUnit = 1024;
    const std::optional<std::int32_t> dpi = XSetting<std::int32_t>(settings, "Xft/DPI");
    // The division drops the fraction: 98304 gives 96, and 100000 gives 97.
    return dpi ? std::optional(*dpi / DpiUnit) : std::nullopt;
}
