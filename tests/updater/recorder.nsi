; An installer that only writes its command line, in UTF-16, to the file that the environment names.
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent

Section
    ReadEnvStr $0 INSTALLER_RECORD
    FileOpen $1 "$0.draft" w
    FileWriteUTF16LE $1 $CMDLINE
    FileClose $1
    Rename "$0.draft" $0
SectionEnd
