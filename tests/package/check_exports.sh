#!/usr/bin/env bash
# The library exports its classes and the undecorated marker, and nothing of the
# platform layers it is built on.
set -euo pipefail
library=$1
symbols=$(nm -D --defined-only "$library" | awk '{print $3}')
grep -qx 'TORVALIX_Pela2_INTERNAL_VynDlgStandard' <<<"$symbols" || { echo "marker missing"; exit 1; }
demangled=$(c++filt <<<"$symbols")
for class in VynDlgFindAndReplace l_VynDlgFindAndReplace VynDlgServices VynDlgStdFile VynDlgDirectoryConcatenation \
  VynDlgCalendar VynBasicAuthenticationPanel VynDlgToolsOptionsFrame VynDlgFolderTree \
  VynDlgFolderSelectNotification; do
  grep -q "^${class}::" <<<"$demangled" || { echo "class $class not exported"; exit 1; }
done
foreign=$(grep -E '^(typeinfo for |vtable for )?(VynDialog|VynCommand|VynUnicodeString|VynDlgEditor|VynMsgCatalog|VynBaseUnknown|CWnd|CTreeCtrl)::' <<<"$demangled" || true)
[ -z "$foreign" ] || { echo "platform symbols exported:"; echo "$foreign"; exit 1; }
echo "exports: $(wc -l <<<"$symbols") symbols, classes and marker present, no platform symbol"
