# Lists, as C++ initialisers, the ranges of code points that the quoted form escapes: those that are not printable and
# the combining marks. Reads DerivedGeneralCategory.txt and DerivedCoreProperties.txt of the Unicode database.
function number(hex,    i, value) {
    for (i = 1; i <= length(hex); ++i)
        value = value * 16 + index("0123456789ABCDEF", substr(hex, i, 1)) - 1
    return value
}

BEGIN { FS = " *[;#] *" }

$1 ~ /^[0-9A-F]/ && $1 != "0020" && $2 ~ /^(Cc|Cf|Cs|Co|Cn|Zl|Zp|Zs|Grapheme_Extend)$/ {
    count = split($1, bounds, /\.\./)
    last_of[number(bounds[1])] = number(bounds[count])
}

END {
    for (first = 0; first <= 1114111; first = last + 1) {
        last = first
        if (!(first in last_of))
            continue
        for (last = last_of[first]; (last + 1) in last_of;)
            last = last_of[last + 1]
        printf "{0x%X, 0x%X},\n", first, last
    }
}
