@ECHO OFF
REM ZTREADME.BAT - what to read before the first run of ZORTA 3.30.
REM Type ZTREADME in the ZORTA directory; each screen waits for a key.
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
ECHO  This read-me has four screens:
ECHO     1  the programs (this screen)
ECHO     2  the first run of ZORTA
ECHO     3  printers and range tables
ECHO     4  the manual, and when something goes wrong
ECHO.
PAUSE
CLS
ECHO  2. THE FIRST RUN
ECHO.
ECHO  Start ZORTA from its own directory, where INSTALL put it:
ECHO.
ECHO     CD \ZORTA330
ECHO     ZORTA
ECHO.
ECHO  The main menu offers a new trajectory, the sample SAMPLE.TJ1, or the
ECHO  last one saved. Load the sample first: the general purpose load of
ECHO  AMMO.DAT, a 150 grain bullet at 2650 ft/s zeroed at 100 yards, with
ECHO  every field of the trajectory screen filled in.
ECHO.
ECHO  Change one value at a time (the muzzle velocity, the sight height,
ECHO  the wind) and press F9 to compute again; the drop and drift columns
ECHO  follow at once. F2 saves the trajectory under a name of your own.
ECHO.
ECHO  ZORTA keeps its settings (colours, the printer of each port and the
ECHO  port it prints to first) inside ZORTA.EXE itself. Copy ZORTA.EXE to
ECHO  another computer and its settings go with it.
ECHO.
ECHO  The loads of AMMO.DAT are found by their indexes M.NDX (by maker)
ECHO  and D.NDX (by diameter). Should ZORTA report a load it cannot find,
ECHO  run FIX to put the indexes back in order (it runs ZORTA /REINDEX).
PAUSE
CLS
ECHO  3. PRINTERS AND RANGE TABLES
ECHO.
ECHO  ZORTA prints trajectory graphics through a printer driver. LPTPICK
ECHO  lists the makers and models it knows, from PRINTERS.DAT, and records
ECHO  the driver of the printer you pick for LPT1, LPT2 or LPT3:
ECHO.
ECHO     LPTPICK
ECHO.
ECHO  Pick the maker with the arrows and Enter, then the model, then the
ECHO  port. Run it again whenever the printer changes; it may also be run
ECHO  from ZORTA's DOS shell. A printer that is not listed often works with
ECHO  the driver of an older model of the same maker.
ECHO.
ECHO  Each range table ZORTA writes is a file of its own: RIFLE308.R01,
ECHO  VARMINT.R02 and so on, in the ZORTA directory. ARCLIST lists them
ECHO  all, numbers them anew when some were deleted, and shows the one you
ECHO  choose with its header fixed above the data:
ECHO     ARCLIST
ECHO.
ECHO  PgUp, PgDn, Home, End and the arrows move through a table; P prints
ECHO  it to the printer port ZORTA was set to; Esc goes back to the list.
ECHO  A printer that runs out of paper is named on the screen, and the
ECHO  table goes on where it stopped once the fault is cleared.
PAUSE
CLS
ECHO  4. THE MANUAL, AND WHEN SOMETHING GOES WRONG
ECHO.
ECHO  The manual comes in two halves, ZORTAODD.DOC with the odd pages and
ECHO  ZORTAEVN.DOC with the even ones, so that each fits on a floppy disk.
ECHO  MANJOIN joins them into one file, ZORTASW.DOC, on the drive and in
ECHO  the directory you name, and checks first that there is room:
ECHO.
ECHO     MANJOIN
ECHO.
ECHO  ZORTASW.DOC is plain text with a form feed between the pages; COPY
ECHO  it to PRN to print the whole manual.
ECHO.
ECHO  If ZORTA says "Not enough memory", remove memory-resident programs
ECHO  from AUTOEXEC.BAT, or load DOS high. ZORTA needs 420 KB of free
ECHO  conventional memory.
ECHO.
ECHO  If graphics come out as rows of odd characters, the printer's driver
ECHO  does not match the printer: run LPTPICK again and pick the model on
ECHO  the printer's label.
ECHO.
ECHO  If a range table is missing from ARCLIST's list, its name does not
ECHO  end in .R and two digits: rename it, for example to OLDLOAD.R09.
ECHO.
ECHO  Questions and reports of faults: see the last page of the manual.
