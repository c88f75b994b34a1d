! A Fortran 90 program that defines its own mypie and usrpie: the pie chart calls mypie and then
! usrpie for every segment, each with the segment's number, value and percentage by address, and
! what mypie changes reaches usrpie.
module hook_calls
  implicit none
  integer :: order(8) = 0, ncalls = 0
  real :: values(4) = 0
end module hook_calls

subroutine mypie(iseg, xdat, xper, nrad, noff, angle, nvy, idrw, iane)
  use hook_calls
  implicit none
  integer :: iseg, nrad, noff, nvy, idrw, iane
  real :: xdat, xper, angle
  ncalls = ncalls + 1
  if (ncalls <= 8) order(ncalls) = iseg
  if (iseg >= 1 .and. iseg <= 4) values(iseg) = xdat
  nrad = 200 + iseg
end subroutine mypie

subroutine usrpie(iseg, xdat, xper, nrad, noff, angle, nvy, idrw, iane)
  use hook_calls
  implicit none
  integer :: iseg, nrad, noff, nvy, idrw, iane
  real :: xdat, xper, angle
  ncalls = ncalls + 1
  ! After mypie of the same segment, with its radius.
  if (ncalls <= 8) order(ncalls) = -iseg
  if (nrad /= 200 + iseg) order(1) = 99
end subroutine usrpie

program pie_hook
  use hook_calls
  implicit none
  real :: v(4)
  integer :: i
  v = (/ 1., 2., 3., 4. /)
  call metafl('GKSP')
  call setfil('pie_hook_f.met')
  call filmod('DELE')
  call plkini()
  call piegrf(' ', 0, v, 4)
  call endgrf()
  call plkfin()
  do i = 1, 4
    if (order(2 * i - 1) /= i .or. order(2 * i) /= -i .or. values(i) /= v(i)) then
      print *, 'mypie: ', ncalls, order
      stop 1
    end if
  end do
  print *, 'mypie ok'
end program pie_hook
