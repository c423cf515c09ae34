#!/usr/bin/env bash
# zirvel-cli as a script sees it: what goes to stdout and stderr, and the exit status.
#   exit_codes.sh PATH_TO_ZIRVEL_CLI
set -u
cli="$1"
failures=0

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# expect STATUS STDOUT_FIRST_LINE STDERR_FIRST_LINE_START ARGS...
expect() {
    local status="$1" out="$2" err="$3"; shift 3
    local got_out got_err got_status
    "$cli" "$@" >"$scratch/out" 2>"$scratch/err"
    got_status=$?
    got_out="$(head -n 1 "$scratch/out")"
    got_err="$(head -n 1 "$scratch/err")"
    if [ "$got_status" != "$status" ] || [ "$got_out" != "$out" ] || [[ "$got_err" != "$err"* ]]; then
        echo "zirvel-cli $*: got $got_status '$got_out' '$got_err', want $status '$out' '$err'"
        failures=$((failures + 1))
    fi
}

expect 0 "9" "" eval --sep , "-x^2" x=3
expect 0 "0.375" "" eval --sep . "x/4" x=1.5
expect 1 "" "Деление на ноль при операции с плавающей точкой" eval --sep , "1/0"
expect 1 "" "Недопустимый символ ж 3" eval --sep , "x+ж" x=1
expect 0 "m; h; d" "" vars "(4*m/(h*pi*d^2))*10^6"
expect 2 "" "zirvel-cli: eval needs a formula" eval --sep ,
expect 2 "" "zirvel-cli: --sep takes" eval --sep ";" x
expect 2 "" "zirvel-cli: unknown command" frob
expect 2 "" "zirvel-cli: no command given"
printf '10\n11\n12\n' >"$scratch/table.txt"
expect 0 "Расчетная формула: f(p) = p" "" calc --sep , p "$scratch/table.txt"
expect 1 "" "Не удалось открыть файл $scratch/missing.txt" calc p "$scratch/missing.txt"
expect 2 "" "zirvel-cli: --p takes 0, 1 or 2" calc --p 5 p "$scratch/table.txt"
printf '1;3\n2;5\n3;7,2\n' >"$scratch/line.txt"
expect 0 "График прямой: y = m+k*x" "" calc --sep , "m+k*x" "$scratch/line.txt"
printf '2;3\n2;5\n' >"$scratch/vertical.txt"
expect 1 "" "Все значения x одинаковы" calc --sep , "m+k*x" "$scratch/vertical.txt"
if [ "$(printf '1.5\n2.5\n' | "$cli" calc --sep . p - | tail -n 1)" != \
     "f(p) = (2 ± 6.4) ;   (n = 2; p = 0,95; t = 12.706)  317.66%" ]; then
    echo "zirvel-cli calc from standard input: wrong result"
    failures=$((failures + 1))
fi
expect 0 "График функции  y = sin(x)" "" plot --sep , "sin(x)"
expect 0 "График функции  y = x^3+x^(2/x)" "" plot -o "$scratch/plot.png" "x^k+x^(m/x)"
if [ "$(head -c 4 "$scratch/plot.png" | tail -c 3)" != "PNG" ]; then
    echo "zirvel-cli plot -o: no PNG written"
    failures=$((failures + 1))
fi
expect 1 "График функции  y = ln(x)" "Функция не определена на отрезке от X min до X max" \
    plot --xmin -10 --xmax -1 "ln(x)"
expect 1 "График функции  y = x" "Не удалось создать файл $scratch/none/plot.png: " \
    plot -o "$scratch/none/plot.png" x
expect 2 "" "zirvel-cli: --k takes a whole number from 0 to 20" plot --k 21 x
expect 2 "" "zirvel-cli: plot needs exactly one formula" plot --sep .
expect 0 "Usage: zirvel-cli VERB [OPTIONS] ARGS" "" --help
exit $((failures > 0))
