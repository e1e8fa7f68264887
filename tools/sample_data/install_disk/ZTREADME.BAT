@ECHO OFF
CLS
ECHO  ZORTA 3.30 - Small Arms Exterior Ballistics
ECHO.
ECHO  ZORTA        runs the ballistics program.
ECHO  LPTPICK      chooses the printer that trajectory graphics go to.
ECHO  ARCLIST      shows and prints the range tables ZORTA writes (*.R01 ...).
ECHO  MANJOIN      joins the two halves of the manual into ZORTASW.DOC.
ECHO.
ECHO  SAMPLE.TJ1 is a trajectory to load and change; AMMO.DAT holds the
ECHO  loads ZORTA offers. What is new in 3.30 is in ZTNOTES.DOC.
ECHO.
