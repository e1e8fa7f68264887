# bash completion for the ZORTA host tools: zorta-run, zorta-asm, zorta-disasm and
# zorta-pack. Installed once under each tool's name in bash-completion's completions
# directory, which loads it when one of them is first completed; it needs nothing of
# bash-completion itself, so `source` of this file works as well.

# The programs zorta-run knows, as its --help lists them.
_zorta_run_programs() {
  "$1" --help 2>/dev/null | sed -n '/^Programs:/,$s/^  \([A-Z][A-Z0-9]*\) .*/\1/p'
}

# _zorta_tools_reply WORDS: the words that begin with the word being completed.
_zorta_tools_reply() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -W "$1" -- "$cur"))
}

_zorta_tools_files() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -f -- "$cur"))
}

_zorta_tools_directories() {
  local IFS=$'\n'
  COMPREPLY=($(compgen -d -- "$cur"))
}

_zorta_tools() {
  local tool=${COMP_WORDS[0]##*/} cur=${COMP_WORDS[COMP_CWORD]} previous=
  [ "$COMP_CWORD" -gt 0 ] && previous=${COMP_WORDS[COMP_CWORD - 1]}
  local options values
  case $tool in
    zorta-run)
      options='--drive --cd --keys --keys-file --lpt1 --lpt2 --lpt3 --com1 --com2 --label --free
--dos-version --mono --tail --png --png-every --install-status --help --version'
      case $previous in
        --keys-file | --png) _zorta_tools_files; return ;;
        --png-every) _zorta_tools_directories; return ;;
        --lpt1 | --lpt2 | --lpt3 | --com1 | --com2)
          _zorta_tools_reply $'absent\npresent\nfault:\nstuck:'
          # A condition follows fault: and stuck: without a blank.
          if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *: ]]; then compopt -o nospace 2>/dev/null; fi
          return 0
          ;;
        --dos-version) _zorta_tools_reply $'6.22\n5.0\n3.30'; return ;;
        --drive | --cd | --keys | --label | --free | --tail) return ;;
      esac
      ;;
    zorta-asm)
      options='-o --into --cpp --help --version'
      case $previous in
        -o | --into) _zorta_tools_files; return ;;
        --cpp) return ;;
      esac
      ;;
    zorta-disasm)
      options='-o --glyphs --help --version'
      case $previous in
        -o) _zorta_tools_files; return ;;
      esac
      ;;
    zorta-pack)
      options='-o --list --extract --help --version'
      case $previous in
        -o | --list) _zorta_tools_files; return ;;
        --extract) _zorta_tools_directories; return ;;
      esac
      ;;
    *) return ;;
  esac
  if [[ $cur == -* ]]; then
    _zorta_tools_reply "${options//' '/$'\n'}"
    return
  fi
  # zorta-run's first word that is no option nor an option's value is the program.
  if [ "$tool" = zorta-run ]; then
    local i word program=
    for ((i = 1; i < COMP_CWORD; i++)); do
      word=${COMP_WORDS[i]}
      case $word in
        --mono | --install-status | --help | --version | --*=*) ;;
        -*) i=$((i + 1)) ;;
        *) program=$word ;;
      esac
    done
    if [ -z "$program" ]; then
      _zorta_tools_reply "$(_zorta_run_programs "${COMP_WORDS[0]}")"
      return
    fi
  fi
  _zorta_tools_files
}

complete -F _zorta_tools zorta-run zorta-asm zorta-disasm zorta-pack
