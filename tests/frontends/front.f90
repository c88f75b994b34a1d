! A Fortran 90 program against the Fortran entry points (REAL is the library's real).
program front
  implicit none
  real :: getver
  integer :: getplv, ncolor, iret
  real :: x(4), y(4)
  character(len=10) :: hex
  character(len=40) :: folder
  x = (/ 3., 1., 4., 2. /)
  y = (/ 30., 10., 40., 20. /)
  call sortr2(x, y, 4, 'asc       ')
  if (abs(getver() - 11.5) > 0.01 .or. getplv() /= 2) then
    print *, 'wrong version'
    stop 1
  end if
  if (x(1) /= 1. .or. x(4) /= 4. .or. y(2) /= 20.) then
    print *, 'sortr2 failed'
    stop 1
  end if
  ! Routines of the Fortran builds only: texts out blank padded to the caller's length, values
  ! by address.
  hex = 'xxxxxxxxxx'
  call qqsvg6(255, 128, 0, hex)
  if (hex /= 'ff8000    ') then
    print *, 'qqsvg6 failed: ', hex
    stop 1
  end if
  call qqgetenv('PLAKOR_NOT_SET_HERE', folder)
  if (folder /= ' ') then
    print *, 'qqgetenv failed: ', folder
    stop 1
  end if
  iret = -1
  call ckpktx(0.0, iret)
  if (iret /= 0 .or. ncolor(0.5) /= 0) then
    print *, 'ckpktx or ncolor failed'
    stop 1
  end if
  print *, 'front ok'
end program front
