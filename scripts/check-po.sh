#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-po.sh CATALOG...: what a translator runs on a catalog (po/es.po): gettext's
# own check (syntax, the header, plural forms), then the suite's: each translation fits the
# field its comment in po/slate.pot gives, keeps the English's placeholders and gives every
# plural form. Says each message that fails and by how much; the status is 1 when any does.
# With po/slate.pot itself, checks that the English fits.
set -euo pipefail
SLATE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "$#" = 0 ]; then
  echo "usage: scripts/check-po.sh po/LANGUAGE.po..." >&2
  exit 2
fi
status=0
for catalog in "$@"; do
  if [[ "$catalog" != *.pot ]]; then
    msgfmt --check -o /dev/null "$catalog" || status=1
  fi
  python3 "$SLATE_ROOT/scripts/check_po.py" "$SLATE_ROOT/po/slate.pot" "$catalog" || status=1
done
[ "$status" = 0 ] && echo "check-po: $* fit their fields"
exit "$status"
