# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for vistel

_vistel() {
  local cur prev
  cur="${COMP_WORDS[COMP_CWORD]}"
  prev="${COMP_WORDS[COMP_CWORD-1]}"

  if [[ $COMP_CWORD -eq 1 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "area window screen ocr repeat delayed capture record shortcuts annotate pin search --settings --search --about-desktop --help --version" -- "$cur")
    return
  fi
  if [[ ${COMP_WORDS[1]} == shortcuts ]]; then
    case $COMP_CWORD in
    2) mapfile -t COMPREPLY < <(compgen -W "--print" -- "$cur") ;;
    3) mapfile -t COMPREPLY < <(compgen -W "sway hyprland river" -- "$cur") ;;
    esac
    return
  fi
  if [[ ${COMP_WORDS[1]} == annotate || ${COMP_WORDS[1]} == pin ]]; then
    if [[ $COMP_CWORD -eq 2 ]]; then
      compopt -o filenames 2>/dev/null
      local file
      COMPREPLY=()
      while IFS= read -r file; do
        case ${file,,} in
        *.png | *.jpg | *.jpeg) COMPREPLY+=("$file") ;;
        *) [[ -d $file ]] && COMPREPLY+=("$file") ;;
        esac
      done < <(compgen -f -- "$cur")
    fi
    return
  fi
  if [[ ${COMP_WORDS[1]} == search ]]; then
    [[ $cur == -* ]] && mapfile -t COMPREPLY < <(compgen -W "--json" -- "$cur")
    return
  fi
  [[ ${COMP_WORDS[1]} == capture || ${COMP_WORDS[1]} == record ]] || return
  if [[ $COMP_CWORD -eq 2 ]]; then
    mapfile -t COMPREPLY < <(compgen -W "screen area" -- "$cur")
    return
  fi
  case $prev in
  --output | -o)
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
    ;;
  --format)
    local formats="png jpeg"
    [[ ${COMP_WORDS[1]} == record ]] && formats="mp4 webm gif"
    mapfile -t COMPREPLY < <(compgen -W "$formats" -- "$cur")
    return
    ;;
  --rect | --duration | --fps)
    return
    ;;
  esac
  local options="--output --format"
  [[ ${COMP_WORDS[1]} == record ]] && options+=" --duration --fps"
  [[ ${COMP_WORDS[2]} == area ]] && options+=" --rect"
  mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _vistel vistel
