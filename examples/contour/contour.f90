! Contour lines of z = sin(x) cos(y) in Fortran 90. The y index runs fastest through the matrix,
! so it is declared z(ny, nx): z(j, i) belongs to x(i), y(j). Built with 8-byte REAL against
! libplakorf_d (gfortran -fdefault-real-8), or as it stands against libplakorf.
program contour
  implicit none
  integer, parameter :: nx = 61, ny = 41
  real :: x(nx), y(ny), z(ny, nx), pi
  integer :: i, j, k
  pi = 3.14159265358979
  do i = 1, nx
    x(i) = (i - 1) * 2 * pi / (nx - 1)
  end do
  do j = 1, ny
    y(j) = (j - 1) * 2 * pi / (ny - 1)
  end do
  do i = 1, nx
    do j = 1, ny
      z(j, i) = sin(x(i)) * cos(y(j))
    end do
  end do

  call metafl('SVG')
  call filmod('DELETE')
  call setfil('contour_f90.svg')
  call plkini()
  call pagera()
  call name('X-axis', 'X')
  call name('Y-axis', 'Y')
  call titlin('Contours of sin(x) cos(y)', 2)
  call graf(0.0, 6.5, 0.0, 1.0, 0.0, 6.5, 0.0, 1.0)
  call height(30)
  call title()
  do k = -4, 4
    if (k < 0) then
      call color('BLUE')
    else if (k > 0) then
      call color('RED')
    else
      call color('FORE')
    end if
    call contur(x, nx, y, ny, z, 0.2 * k)
  end do
  call plkfin()
end program contour
