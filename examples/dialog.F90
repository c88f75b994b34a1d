! A dialog in Fortran 90: pick a colour table from a list, give the plot a title and choose the
! line width on a scale, then press OK; the values come back through the gwg routines.
! Every routine that makes a widget is a subroutine whose last argument receives the widget's id
! (-1 when the call is refused). Built against the single-precision library (REAL of 4 bytes,
! plakor.inc) or, with PLK_DOUBLE defined and -fdefault-real-8, the double-precision one
! (plakor_d.inc); it needs a display.
program dialog
  implicit none
#ifdef PLK_DOUBLE
  include 'plakor_d.inc'
#else
  include 'plakor.inc'
#endif
  character(len=*), parameter :: tables = 'RAIN|SPEC|GREY|TEMP'
  integer :: ip, ilab, ilis, itxt, iscl, iok, isel
  real :: width
  character(len=80) :: title
  common /dialog_ids/ ilis, itxt
  external picked

  call swgtit('Plot settings')
  call swgwth(30)
  call wgini('VERT', ip)
  call wglab(ip, 'Colour table:', ilab)
  call wglis(ip, tables, 1, ilis)
  call wgltxt(ip, 'Title:', 'Colours RAIN', 60, itxt)
  call wgscl(ip, 'Line width', 1.0, 10.0, 2.0, 0, iscl)
  call wgok(ip, iok)
  if (min(ilab, ilis, itxt, iscl, iok) < 1) then
    print '(a)', 'the dialog could not be made'
    stop 1
  end if
  ! The title follows the colour table the user picks.
  call swgcbk(ilis, picked)
  call wgfin()

  isel = gwglis(ilis)
  call gwgtxt(itxt, title)
  width = gwgscl(iscl)
  print '(a, i0)', 'colour table: ', isel
  print '(2a)', 'title: ', trim(title)
  print '(a, f0.1)', 'line width: ', width
end program dialog

! Called with the address of the list's id whenever the user picks an entry.
subroutine picked(id)
  implicit none
#ifdef PLK_DOUBLE
  include 'plakor_d.inc'
#else
  include 'plakor.inc'
#endif
  integer :: id, ilis, itxt
  character(len=8) :: item
  common /dialog_ids/ ilis, itxt
  call itmstr('RAIN|SPEC|GREY|TEMP', gwglis(id), item)
  call swgtxt(itxt, 'Colours ' // trim(item))
end subroutine picked
