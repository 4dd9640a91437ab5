/*
 * Pairs each card table field position with the value found under the same name in the source, so
 * differing field orders do not matter.
 */
#include "transfer/CardValues.h"

FieldValues cardValuesFrom(const ITable& cartao, const ITable& src, qint64 number)
{
    FieldValues v;
    const FieldList& fields = cartao.fields();
    const int protocolo = cartao.requireField(QStringLiteral("protocolo"));
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        if (f == protocolo)
            continue;
        const int i = src.fieldIndex(fields[static_cast<std::size_t>(f)].name);
        if (i >= 0)
            v.emplace_back(f, src.value(i));
    }
    // Added once, from the parameter; the source's own number is never carried over.
    v.emplace_back(protocolo, double(number));
    return v;
}
