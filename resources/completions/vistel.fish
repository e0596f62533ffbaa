# SPDX-FileCopyrightText: 2026 The Vistel developers
# SPDX-License-Identifier: GPL-3.0-or-later
# fish completion for vistel

set -l actions area window screen ocr repeat delayed capture record shortcuts annotate pin search

complete -c vistel -f
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a area -d 'Capture an area'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a window -d 'Capture a window'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a screen -d 'Capture the screen under the pointer'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a ocr -d 'Recognize the text and QR codes in an area'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a repeat -d 'Capture the last area again'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a delayed -d 'Capture the screen after a countdown'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a capture -d 'Write one capture to a file'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a record -d 'Record the screen into a video'
complete -c vistel -n "__fish_seen_subcommand_from record; and not __fish_seen_subcommand_from screen area" -a 'screen area'
complete -c vistel -n "__fish_seen_subcommand_from record; and __fish_seen_subcommand_from screen area" -s o -l output -r -F -d 'The video to write'
complete -c vistel -n "__fish_seen_subcommand_from record; and __fish_seen_subcommand_from screen area" -l format -x -a 'mp4 webm gif' -d 'Video format'
complete -c vistel -n "__fish_seen_subcommand_from record; and __fish_seen_subcommand_from screen area" -l duration -x -d 'Seconds to record'
complete -c vistel -n "__fish_seen_subcommand_from record; and __fish_seen_subcommand_from screen area" -l fps -x -d 'Frames a second'
complete -c vistel -n "__fish_seen_subcommand_from record; and __fish_seen_subcommand_from area" -l rect -x -d 'X,Y,W,H in screen pixels'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a shortcuts -d 'Print the lines that bind the shortcuts in a compositor'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a annotate -d 'Mark up and redact a picture in the editor'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a pin -d 'Keep a picture above every window'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -a search -d 'Print the saved captures whose text holds the words'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -l settings -d 'Show the settings of the running instance'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -l search -d 'Show the search window of the running instance'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -s h -l help -d 'Print the commands'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -l version -d 'Print the version'
complete -c vistel -n "not __fish_seen_subcommand_from $actions" -l about-desktop -d 'Print how Vistel works on this desktop'

complete -c vistel -n "__fish_seen_subcommand_from annotate pin" -F -a '(__fish_complete_suffix .png .jpg .jpeg)'
complete -c vistel -n "__fish_seen_subcommand_from search" -l json -d 'Path, time and the text found, as JSON'
complete -c vistel -n "__fish_seen_subcommand_from shortcuts" -l print -x -a 'sway hyprland river' -d 'The compositor whose lines to print'

complete -c vistel -n "__fish_seen_subcommand_from capture; and not __fish_seen_subcommand_from screen area" -a 'screen area'
complete -c vistel -n "__fish_seen_subcommand_from capture; and __fish_seen_subcommand_from screen area" -s o -l output -r -F -d 'The file to write'
complete -c vistel -n "__fish_seen_subcommand_from capture; and __fish_seen_subcommand_from screen area" -l format -x -a 'png jpeg' -d 'Picture format'
complete -c vistel -n "__fish_seen_subcommand_from capture; and __fish_seen_subcommand_from area" -l rect -x -d 'X,Y,W,H in screen pixels'
