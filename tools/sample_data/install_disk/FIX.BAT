@ECHO OFF
REM Puts the load indexes back in order after AMMO.DAT was edited by hand.
IF NOT EXIST AMMO.DAT GOTO NONE
ZORTA /REINDEX
GOTO END
:NONE
ECHO AMMO.DAT is not in this directory.
:END
