# shellcheck shell=bash
# Sourced by the shells' checks: command lines whose words carry escape
# sequences, other control characters and a bidi override, and the
# candidates each must give. The scripts offer words from the tree and the
# file system only, so none of these characters can reach the terminal
# through them.

# line, candidates (sorted, joined by blanks)
control_lines=(
    $'rook \e[31mli' ''
    $'rook help \e]0;title\a ' ''
    $'rook live signoff \e[2J\r -' '--help --message -h -m'
    $'rook live signoff id --message \e[0m -' '--help -h'
    $'rook \u202eevil' ''
)

# Whether the text holds no control character but tab and line break, and
# no bidi control.
is_clean() {
    ! LC_ALL=C grep -qE $'[\x01-\x08\x0b-\x1f\x7f]|\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]' <<<"$1"
}
