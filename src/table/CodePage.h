#pragma once
// Single-byte code pages for the text of table files. New files are written in Windows-1252
// (language-driver byte 0x03); older DOS-era files are read in the page their language-driver
// byte names (850, 860, 437). Each page is a 256-entry table of our own, so no system codec is
// involved and the mapping is the same on every workstation.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

class CodePage {
public:
    enum class Id { Cp1252, Cp850, Cp860, Cp437 };

    static const CodePage& get(Id id);
    static const CodePage& windows1252() { return get(Id::Cp1252); }
    // The page a DBF language-driver byte stands for; 0 (not stated) and unknown bytes give 1252.
    static const CodePage& forLanguageDriver(std::uint8_t driver);
    // The same, with `unstated` for the byte 0.
    static const CodePage& forLanguageDriver(std::uint8_t driver, Id unstated);

    Id id() const { return m_id; }
    std::uint8_t languageDriver() const { return m_driver; }
    QString name() const { return m_name; }

    QString decode(const char* bytes, int len) const;
    // The same text written into `out` (room for `len` characters), without making a QString.
    void decodeInto(const char* bytes, int len, char16_t* out) const
    {
        for (int i = 0; i < len; ++i)
            out[i] = m_toUnicode[static_cast<unsigned char>(bytes[i])];
    }
    // Encodes into exactly `width` bytes: cut, or padded with blanks. Characters the page has
    // no byte for become '?'.
    void encodeInto(const QString& text, char* out, int width) const;
    QByteArray encode(const QString& text) const;
    bool canEncode(QChar c) const;

private:
    // `upperHalf` gives the characters of bytes 0x80..0xFF; the bytes below are ASCII.
    CodePage(Id id, std::uint8_t driver, const char* name, const char16_t* upperHalf);
    char encodeChar(char16_t c) const;

    Id m_id;
    std::uint8_t m_driver;
    QString m_name;
    std::array<char16_t, 256> m_toUnicode {};
    std::array<std::uint8_t, 256> m_latin1 {};     // byte for U+0000..U+00FF (0 = none, except for U+0000)
    std::array<bool, 256> m_hasLatin1 {};
    std::array<std::pair<char16_t, std::uint8_t>, 128> m_high {};   // bytes 0x80..0xFF mapping above U+00FF, sorted
    int m_highCount = 0;
};
